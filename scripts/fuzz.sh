#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined sanitizers) in build-fuzz/ and runs each for
# FUZZ_SECONDS, seeded from content/ and the tests' fixtures. An input that breaks a target is written
# to fuzz/crashes/<target>/, where the test suite replays it; the run then fails.
#   scripts/fuzz.sh [target...]      (all six by default)
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
BUILD=${FUZZ_BUILD:-build-fuzz}
JOBS=${JOBS:-4}
all=(settings scene input_script sound_recipe sprite_recipe store)
targets=("${@:-${all[@]}}")

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/setup-deps.sh installs it)" >&2; exit 1; }
CXX=clang++ cmake -S . -B "$BUILD" -DPB_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]/#/pb_fuzz_}"

seeds() {
  case "$1" in
    settings) echo tests/fixtures/damaged_saves ;;
    scene) echo content/scenes tests/fixtures/arena/scenes tests/fixtures/cli/scenes tests/fixtures/scene/scenes ;;
    input_script) echo fuzz/seeds/input_script ;;
    sound_recipe) echo content/sounds ;;
    sprite_recipe) echo content/sprites ;;
    store) echo fuzz/seeds/store ;;
    *) echo "fuzz: unknown target $1 (one of: ${all[*]})" >&2; exit 2 ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  corpus="$BUILD/corpus/$target"
  crashes="fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  read -r -a seedDirs <<<"$(seeds "$target")"
  existing=()
  for d in "${seedDirs[@]}"; do [[ -d "$d" ]] && existing+=("$d"); done
  log="$BUILD/$target.log"
  echo "fuzz: $target for ${FUZZ_SECONDS}s"
  if ! "$BUILD/fuzz/pb_fuzz_$target" -max_total_time="$FUZZ_SECONDS" -dict=fuzz/dictionary.txt \
      -max_len=65536 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" "${existing[@]}" >"$log" 2>&1; then
    echo "fuzz: $target found a fault; the input is in $crashes/ (log: $log)" >&2
    status=1
  fi
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  echo "fuzz: $target ran $runs inputs"
done
exit $status
