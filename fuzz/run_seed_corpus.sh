#!/usr/bin/env bash
# Runs a fuzz target over its seed corpus and then for a fixed number of
# mutated inputs. New inputs and any crash go to a temporary directory, so
# the seed corpus in the source tree is only read.
#   run_seed_corpus.sh <target> <seed-dir> [libFuzzer option ...]
set -euo pipefail
target=$1
seeds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# libFuzzer writes new inputs into the first directory only.
"$target" -artifact_prefix="$work/" -print_final_stats=1 "$@" "$work/corpus" "$seeds" || {
  status=$?
  for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [[ -e "$artifact" ]] && { echo "finding: $artifact"; od -c "$artifact" | head -20; }
  done
  exit $status
}
