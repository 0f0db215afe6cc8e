#!/usr/bin/env bash
# Batch throughput of gearspan-cli: generates alternating spur and helical
# gear lines and times `gearspan-cli --batch` over them with one computing
# thread and with two, side by side in one run.
#   tools/bench_batch.sh [path/to/gearspan-cli] [line-count] [rounds]
# Default executable: build/release/cli/gearspan-cli; default count 1000000;
# default 3 rounds, jobs=1 and jobs=2 interleaved; the best round is shown.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/release/cli/gearspan-cli}
lines=${2:-1000000}
rounds=${3:-3}
[[ -x "$cli" ]] || { echo "no executable at $cli (build first, or pass its path)" >&2; exit 2; }
[[ "$lines" =~ ^[0-9]+$ && "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "line count and rounds must be whole numbers" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

awk -v n="$lines" 'BEGIN {
  spur = "30\t3\t20\t0\t0.05\t0\t-0.1\t-0.2"
  helical = "30\t3\t20\t15\t0.05\t0.3\t-0.1\t-0.2"
  for (i = 0; i < n; i++) print (i % 2 ? helical : spur)
}' > "$work/in.tsv"

# One run: wall and processor seconds and peak memory, appended to $work/jobs-N.txt.
run() {
  local jobs=$1 status=0
  /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" \
    env LC_ALL=C "$cli" --batch --jobs "$jobs" < "$work/in.tsv" > "$work/out-$jobs.tsv" 2> "$work/err.txt" || status=$?
  [[ $status -eq 0 ]] || { echo "jobs=$jobs: exit status $status" >&2; cat "$work/err.txt" >&2; exit 1; }
  cat "$work/time.txt" >> "$work/jobs-$jobs.txt"
}
for ((round = 0; round < rounds; round++)); do
  run 1
  run 2
done
cmp -s "$work/out-1.tsv" "$work/out-2.tsv" || { echo "jobs=1 and jobs=2 wrote different output" >&2; exit 1; }
written=$(wc -l < "$work/out-1.tsv")

echo "lines: $lines  written: $written  rounds: $rounds (best wall time shown)  processors: $(nproc)"
for jobs in 1 2; do
  sort -n "$work/jobs-$jobs.txt" | head -n 1 | awk -v j="$jobs" -v n="$lines" '{
    wall = $1; cpu = $2 + $3
    printf "jobs=%d  wall %6.3f s  %9.0f lines/s   cpu %6.3f s  %.2f us/line   peak %5.1f MiB\n",
      j, wall, (wall > 0 ? n / wall : 0), cpu, (n > 0 ? cpu * 1e6 / n : 0), $4 / 1024
  }'
done
