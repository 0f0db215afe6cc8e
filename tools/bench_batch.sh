#!/usr/bin/env bash
# Batch throughput of gearspan-cli: generates alternating spur and helical
# gear lines and times `gearspan-cli --batch` over them.
#   tools/bench_batch.sh [path/to/gearspan-cli] [line-count]
# Default executable: build/release/cli/gearspan-cli; default count 1000000.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/release/cli/gearspan-cli}
lines=${2:-1000000}
[[ -x "$cli" ]] || { echo "no executable at $cli (build first, or pass its path)" >&2; exit 2; }
[[ "$lines" =~ ^[0-9]+$ ]] || { echo "line count must be a whole number" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

awk -v n="$lines" 'BEGIN {
  spur = "30\t3\t20\t0\t0.05\t0\t-0.1\t-0.2"
  helical = "30\t3\t20\t15\t0.05\t0.3\t-0.1\t-0.2"
  for (i = 0; i < n; i++) print (i % 2 ? helical : spur)
}' > "$work/in.tsv"

# Wall time, and processor time, which a busy machine disturbs less.
status=0
TIMEFORMAT='%R %U %S'
{ time LC_ALL=C "$cli" --batch < "$work/in.tsv" > "$work/out.tsv" 2> "$work/err.txt" || status=$?; } 2> "$work/time.txt"
read -r wall user sys < "$work/time.txt"

written=$(wc -l < "$work/out.tsv")
errors=$(awk -F'\t' '$7 != ""' "$work/out.tsv" | wc -l)
awk -v t="$wall" -v u="$user" -v s="$sys" -v n="$lines" -v st="$status" -v w="$written" -v er="$errors" 'BEGIN {
  cpu = u + s
  printf "lines: %d  written: %d  with errors: %d  exit status: %d\n", n, w, er, st
  printf "wall: %.3f s  %.0f lines/s  (%.2f us/line)\n", t, (t > 0 ? n / t : 0), (n > 0 ? t * 1e6 / n : 0)
  printf "cpu:  %.3f s  %.0f lines/s  (%.2f us/line)\n", cpu, (cpu > 0 ? n / cpu : 0), (n > 0 ? cpu * 1e6 / n : 0)
}'
