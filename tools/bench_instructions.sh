#!/usr/bin/env bash
# Instructions per calculation request (spur and helical), counted by
# callgrind: a figure that does not depend on the machine's load.
#   tools/bench_instructions.sh [path/to/calc_bench]
# Default: build/release/bench/calc/calc_bench (cmake --build --preset release --target calc_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bench/calc/calc_bench}
[[ -x $bench ]] || { echo "no executable at $bench (build first, or pass its path)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for gear in spur helical; do
  valgrind --tool=callgrind --callgrind-out-file="$out/$gear" --collect-atstart=no \
    '--toggle-collect=gearspan::CalculateFromTexts*' \
    "$bench" --benchmark_filter="^Request/$gear\$" --benchmark_min_time=0.1 >/dev/null 2>&1
  # Instructions collected inside CalculateFromTexts, divided by the calls
  # to it (the calls= lines that follow a cfn= naming it).
  awk -v gear="$gear" '
    match($0, /^c?fn=\([0-9]+\)/) { id = substr($0, RSTART, RLENGTH); sub(/^c?fn=/, "", id)
                                   name = substr($0, RLENGTH + 2); if (name != "") names[id] = name }
    /^cfn=/ { hit = (names[id] ~ /CalculateFromTexts/); next }
    /^calls=/ { if (hit) { split(substr($0, 7), c, " "); calls += c[1] } hit = 0; next }
    /^(summary|totals):/ { total = $2 }
    END { if (calls == 0) { print gear ": no calls counted"; exit 1 }
          printf "%-8s %9.0f instructions per request (%d requests)\n", gear, total / calls, calls }
  ' "$out/$gear"
done
