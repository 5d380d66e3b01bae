#!/usr/bin/env bash
# `format.sh check [DIR]` fails, naming each place, when a C++ file of the checkout in DIR (default:
# this one) differs from what clang-format makes of it with the repository's .clang-format;
# `format.sh fix [DIR]` formats them. Files not yet added to git count too, so a new file is caught
# before its commit.
set -euo pipefail
mode=${1:-check}
root=${2:-"$(dirname "$0")/.."}
case "$mode" in
  check) flags=(--dry-run -Werror) ;;
  fix) flags=(-i) ;;
  *) echo "usage: $0 check|fix [DIR]" >&2; exit 2 ;;
esac
cd "$root"

command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 1; }
files=()
while IFS= read -r -d '' f; do
  # A file deleted but not yet removed from git is still listed.
  [[ -f "$f" ]] && files+=("$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if [[ ${#files[@]} -eq 0 ]]; then
  exit 0
fi
if ! clang-format "${flags[@]}" "${files[@]}"; then
  [[ "$mode" == check ]] && echo "format: the places above are not formatted; \`make format\` fixes them" >&2
  exit 1
fi
