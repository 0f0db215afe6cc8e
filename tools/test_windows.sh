#!/usr/bin/env bash
# Cross-builds the Windows programs (preset "windows", mingw-w64), then under
# Wine, in a fresh prefix under the build folder:
#   - runs the Windows gearspan-cli.exe and the x86-64 Linux gearspan-cli over
#     the same generated batch input and compares their outputs byte for
#     byte, with and without the check columns, and the JSON check reports;
#   - runs the window's test driver (ui-windows/tests) on Xvfb, when built.
# Exits non-zero on any failed test or difference.
#   tools/test_windows.sh [lines [seed]]     (default 50000 lines, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/reference_comparison.sh
source tools/lib/wine_prefix.sh
lines=${1:-50000}
seed=${2:-1}
jobs=2
started=$(date +%s)
section_started=$started
section_time() { echo "   took $(( $(date +%s) - section_started )) s"; section_started=$(date +%s); }

[[ $(dpkg --print-architecture) == amd64 ]] || { echo "this script runs on an x86-64 Debian host" >&2; exit 2; }
bash tools/setup.sh
bash tools/setup_mingw.sh | tail -n 1
section_time

echo "== windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
section_time

work=$PWD/build/windows/test-run
echo "== wine prefix"
make_wine_prefix "$work/prefix"
trap stop_wine EXIT
section_time

build_reference
cli=build/windows/cli/gearspan-cli.exe
compare_with_reference windows "$lines" "$seed" "$work/batch" "$wine" "$cli"
# Windows passes arguments as UTF-16: the generated fields that are not
# UTF-8 cannot reach a Windows program as they are, so the JSON reports are
# compared on the lines of printable ASCII.
json_input=$work/batch/json_input.tsv
LC_ALL=C grep -a $'^[ -~\t]*$' "$work/batch/batch_input.tsv" > "$json_input" || true
compare_checks_with_reference windows "$lines" 100 "$work/batch" "$wine" "$cli"
section_time

echo "== the window's test driver under Wine on Xvfb"
start_xvfb
trap 'stop_wine; stop_xvfb' EXIT
driver_status=0
for resolution in 96 120; do
  echo "-- $resolution pixels per inch"
  set_wine_logpixels "$resolution"
  timeout 600 "$wine" build/windows/ui-windows/window_test_driver.exe \
    "$(windows_path build/windows/ui-windows/gearspan.exe)" \
    "$(windows_path build/windows/ui-windows/vcltest3.dll)" \
    "$(windows_path "$work/window$resolution")" "$resolution" || driver_status=1
done
stop_wine
section_time
[[ $driver_status -eq 0 ]] || { echo "the window's tests failed" >&2; exit 1; }

echo "test_windows.sh took $(( $(date +%s) - started )) s"
