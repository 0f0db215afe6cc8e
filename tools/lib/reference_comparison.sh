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

# The measurement checks too: the batch with its check columns over the
# first CHECK_LINES lines, and the whole JSON report of a few gears, taken
# from $json_input when set (default: the batch input).
compare_checks_with_reference() {
  local label=$1 check_lines=$2 json_gears=$3 workdir=$4
  shift 4
  echo "== check columns, $check_lines lines"
  head -n "$check_lines" "$workdir/batch_input.tsv" > "$workdir/check_input.tsv"
  bash tools/compare_batch_runs.sh "$workdir/check_input.tsv" x87 "$label" \
    -- "$reference/cli/gearspan-cli" --checks -- "$@" --checks
  echo "== check --json, $json_gears gears"
  local gears=0 differences=0 line
  local -a fields
  while IFS=$'\t' read -r -a fields && (( gears < json_gears )); do
    [[ ${#fields[@]} -eq 8 ]] || continue
    LC_ALL=C "$reference/cli/gearspan-cli" check --json -- "${fields[@]}" > "$workdir/reference.json" 2>&1 || true
    LC_ALL=C "$@" check --json -- "${fields[@]}" > "$workdir/candidate.json" 2>&1 || true
    if ! cmp -s "$workdir/reference.json" "$workdir/candidate.json"; then
      (( differences += 1 ))
      (( differences <= 3 )) && diff "$workdir/reference.json" "$workdir/candidate.json" | head -n 10
    fi
    (( gears += 1 ))
  done < "${json_input:-$workdir/batch_input.tsv}"
  echo "gears compared: $gears  differences: $differences"
  [[ $differences -eq 0 ]]
}

# The inspection too: for each of the first GEARS gears whose checks were
# computed, its own W_max, W and W_min over k, the nominal M_dK over the
# recommended ball (and half of it as a radial reading), and the nominal
# chord at its height, each read back by "inspect --json" in both builds.
compare_inspections_with_reference() {
  local label=$1 gears_wanted=$2 workdir=$3
  shift 3
  echo "== inspect --json, up to $gears_wanted gears"
  head -n $(( gears_wanted * 20 )) "$workdir/batch_input.tsv" > "$workdir/inspect_input.tsv"
  # Lines with a bad text make the batch's status 1; their rows are skipped.
  { LC_ALL=C "$reference/cli/gearspan-cli" --checks --batch < "$workdir/inspect_input.tsv" 2>/dev/null || true; } |
    tail -n +2 | paste "$workdir/inspect_input.tsv" - |
    awk -F'\t' -v wanted="$gears_wanted" '
      gears < wanted && NF >= 31 && $15 == "" && $23 != "" && $24 != "" && $28 != "" && $29 != "" {
        inputs = $1 "\t" $2 "\t" $3 "\t" $4 "\t" $5 "\t" $6 "\t" $7 "\t" $8
        print inputs "\t--span\t" $10 "\t" $13 "\t" $9 "\t" $14
        print inputs "\t--balls\t" $23 "\t" $24
        print inputs "\t--radial\t" $23 "\t" $24 / 2
        print inputs "\t--chord\t" $29 "\t" $28
        ++gears
      }' > "$workdir/inspect_runs.tsv"
  local runs=0 differences=0 line
  local -a fields
  while IFS= read -r line; do
    IFS=$'\t' read -r -a fields <<< "$line"
    local measurement=("${fields[@]:8}")
    LC_ALL=C "$reference/cli/gearspan-cli" inspect --json "${measurement[@]}" -- "${fields[@]:0:8}" \
      > "$workdir/reference.json" 2>&1 || true
    LC_ALL=C "$@" inspect --json "${measurement[@]}" -- "${fields[@]:0:8}" > "$workdir/candidate.json" 2>&1 || true
    if ! cmp -s "$workdir/reference.json" "$workdir/candidate.json"; then
      (( differences += 1 ))
      (( differences <= 3 )) && diff "$workdir/reference.json" "$workdir/candidate.json" | head -n 10
    fi
    (( runs += 1 ))
  done < "$workdir/inspect_runs.tsv"
  echo "inspections compared: $runs  differences: $differences"
  [[ $runs -gt 0 && $differences -eq 0 ]]
}
