#!/usr/bin/env bash
# Runs two builds of gearspan-cli over the same batch input and compares their
# outputs byte for byte. Prints the lines compared, the differences found and
# the time per request of each run; exits 1 on any difference.
#   tools/compare_batch_runs.sh INPUT REFERENCE_LABEL CANDIDATE_LABEL -- REFERENCE_CMD... -- CANDIDATE_CMD...
# Each command is the program with any prefix it needs (e.g. an emulator);
# "--batch" is appended.
set -euo pipefail

input=$1 reference_label=$2 candidate_label=$3
shift 3
[[ ${1:-} == -- ]] || { echo "usage: $0 INPUT REF_LABEL CAND_LABEL -- REF_CMD... -- CAND_CMD..." >&2; exit 2; }
shift
reference_cmd=()
while [[ $# -gt 0 && $1 != -- ]]; do reference_cmd+=("$1"); shift; done
[[ ${1:-} == -- ]] || { echo "missing the second --" >&2; exit 2; }
shift
candidate_cmd=("$@")
[[ ${#reference_cmd[@]} -gt 0 && ${#candidate_cmd[@]} -gt 0 ]] || { echo "two commands needed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

# Runs one build; sets run_status and run_seconds.
run_batch() {
  local output=$1
  shift
  local start end
  start=$(date +%s.%N)
  run_status=0
  LC_ALL=C "$@" --batch < "$input" > "$output" || run_status=$?
  end=$(date +%s.%N)
  run_seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
}

lines=$(wc -l < "$input")
run_batch "$work/reference.tsv" "${reference_cmd[@]}"
reference_status=$run_status reference_seconds=$run_seconds
run_batch "$work/candidate.tsv" "${candidate_cmd[@]}"
candidate_status=$run_status candidate_seconds=$run_seconds

for label in reference candidate; do
  status_var=${label}_status
  # Status 1 only says that some request ended with an error; 2 is a failed run.
  if [[ ${!status_var} -gt 1 ]]; then
    echo "the $label run failed with status ${!status_var}" >&2
    exit 2
  fi
done

awk -v n="$lines" -v rl="$reference_label" -v rs="$reference_seconds" \
    -v cl="$candidate_label" -v cs="$candidate_seconds" 'BEGIN {
  printf "%-8s %8.3f s  %8.0f ns per request\n", rl, rs, (n > 0 ? rs * 1e9 / n : 0)
  printf "%-8s %8.3f s  %8.0f ns per request\n", cl, cs, (n > 0 ? cs * 1e9 / n : 0)
}'

# Line by line, so that a difference can be shown with its input.
differences=$(paste -d '\n' "$work/reference.tsv" "$work/candidate.tsv" |
  awk 'NR % 2 == 1 { ref = $0; next } $0 != ref { d++ } END { print d + 0 }')
if ! cmp -s "$work/reference.tsv" "$work/candidate.tsv"; then
  [[ $differences -gt 0 ]] || differences=1  # e.g. a different number of lines
fi
if [[ $reference_status -ne $candidate_status ]]; then
  echo "exit statuses differ: $reference_label $reference_status, $candidate_label $candidate_status"
  [[ $differences -gt 0 ]] || differences=1
fi
echo "lines compared: $lines  differences: $differences"
if [[ $differences -gt 0 ]]; then
  paste -d '\n' "$work/reference.tsv" "$work/candidate.tsv" |
    awk 'NR % 2 == 1 { ref = $0; next } $0 != ref { print NR / 2 }' | head -n 5 |
    while read -r n; do
      echo "line $n"
      echo "  input:     $(sed -n "${n}p" "$input")"
      echo "  $reference_label: $(sed -n "${n}p" "$work/reference.tsv")"
      echo "  $candidate_label: $(sed -n "${n}p" "$work/candidate.tsv")"
    done || true
  exit 1
fi
