#!/usr/bin/env bash
# Builds the preset "asan" (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs the whole test suite under it. Leak reports from third-party
# libraries are suppressed by tools/lsan.supp (set by the test preset).
#   tools/test_sanitizers.sh [ctest option ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j 2
ctest --preset asan "$@"
