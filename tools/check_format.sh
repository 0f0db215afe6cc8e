#!/usr/bin/env bash
# Checks that every C++ file of the repository is laid out as .clang-format
# says (the house style). Lists the files that are not and exits 1; with
# --fix, reformats them instead.
#   tools/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh clang-format-14
# One version of the formatter for everyone: another version lays out a few
# constructs differently.
format=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi
unformatted=()
for f in "${files[@]}"; do
  "$format" --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
  printf 'not laid out as .clang-format says (tools/check_format.sh --fix):\n' >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
