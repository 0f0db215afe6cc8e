#!/usr/bin/env bash
# Builds the whole program and its tests with the software working precision
# on this machine (preset "soft"), runs the tests, then runs the soft and the
# x87 gearspan-cli over the same generated batch input and compares their
# outputs byte for byte.
#   tools/test_soft.sh [lines [seed]]        (default 50000 lines, seed 1)
# The x87 build is taken from $GEARSPAN_REFERENCE_BUILD (default build/release,
# configured with the "release" preset when missing); only gearspan-cli is
# built there.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-50000}
seed=${2:-1}
reference=${GEARSPAN_REFERENCE_BUILD:-build/release}
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
started=$(date +%s)

bash tools/setup.sh

echo "== soft build"
cmake --preset soft >/dev/null
cmake --build --preset soft -j "$jobs"
echo "== soft tests"
ctest --preset soft

echo "== x87 reference build ($reference)"
if [[ ! -f "$reference/CMakeCache.txt" ]]; then
  cmake --preset release >/dev/null
fi
cmake --build "$reference" --target gearspan-cli -j "$jobs"
grep -q '^GEARSPAN_SOFT_EXTENDED:BOOL=OFF' "$reference/CMakeCache.txt" ||
  { echo "$reference is not an x87 build" >&2; exit 2; }

echo "== batch comparison, $lines lines, seed $seed"
generator=build/soft/generate_batch_input
c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow tools/generate_batch_input.cpp -o "$generator"
input=build/soft/batch_input.tsv
"$generator" "$lines" "$seed" > "$input"
bash tools/compare_batch_runs.sh "$input" x87 soft \
  -- "$reference/cli/gearspan-cli" -- build/soft/cli/gearspan-cli

echo "test_soft.sh took $(( $(date +%s) - started )) s"
