# Steps shared by the scripts that compare another build's batch output with
# the x87 build of this machine, byte for byte. Source it, then call
#   build_reference                 (sets $reference)
#   compare_with_reference LABEL LINES SEED WORKDIR CANDIDATE_CMD...
# The reference build is $GEARSPAN_REFERENCE_BUILD (default build/release,
# configured with the "release" preset when missing); only gearspan-cli and
# the input generator are built there.

build_reference() {
  reference=${GEARSPAN_REFERENCE_BUILD:-build/release}
  echo "== x87 reference build ($reference)"
  if [[ ! -f "$reference/CMakeCache.txt" ]]; then
    cmake --preset release >/dev/null
  fi
  grep -q '^GEARSPAN_SOFT_EXTENDED:BOOL=OFF' "$reference/CMakeCache.txt" ||
    { echo "$reference is not an x87 build" >&2; return 2; }
  cmake --build "$reference" --target gearspan-cli generate_batch_input -j 2
}

compare_with_reference() {
  local label=$1 lines=$2 seed=$3 workdir=$4
  shift 4
  echo "== batch comparison, $lines lines, seed $seed"
  mkdir -p "$workdir"
  local input=$workdir/batch_input.tsv
  "$reference/tools/generate_batch_input" "$lines" "$seed" > "$input"
  bash tools/compare_batch_runs.sh "$input" x87 "$label" -- "$reference/cli/gearspan-cli" -- "$@"
}
