#!/usr/bin/env bash
# The format check on a scratch checkout: it passes on formatted files and fails, naming the file,
# on a badly formatted one, whether that file is committed to the index or not yet added.
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
check="$source_dir/scripts/format.sh"

git -C "$scratch" init -q
cp "$source_dir/.clang-format" "$scratch/"
printf 'int answer() {\n    return 42;\n}\n' >"$scratch/good.cpp"
git -C "$scratch" add .
"$check" check "$scratch" || { echo "FAIL: a formatted checkout fails the check"; exit 1; }

expect_failure_naming() {
  local output
  if output=$("$check" check "$scratch" 2>&1); then
    echo "FAIL: $1 passes the check"
    exit 1
  fi
  grep -q "$2" <<<"$output" || { echo "FAIL: the check does not name $2:"; echo "$output"; exit 1; }
}

printf 'int  main( ){return answer();}\n' >"$scratch/bad.cpp"
expect_failure_naming "a file not yet added" bad.cpp
git -C "$scratch" add bad.cpp
expect_failure_naming "an added file" bad.cpp
rm "$scratch/bad.cpp"
"$check" check "$scratch" || { echo "FAIL: a deleted file still fails the check"; exit 1; }
echo "the format check holds"
