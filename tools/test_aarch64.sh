#!/usr/bin/env bash
# Cross-builds the program and its tests for aarch64 (preset "aarch64"), runs
# the tests under qemu-user through ctest, then runs the aarch64 and the x86-64
# gearspan-cli over the same generated batch input and compares their outputs
# byte for byte. Exits non-zero on any failed test or difference.
#   tools/test_aarch64.sh [lines [seed]]     (default 50000 lines, seed 1)
# Installs the cross compiler, qemu-user and the arm64 libraries when missing
# (Debian multiarch; needs root or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/reference_comparison.sh
lines=${1:-50000}
seed=${2:-1}
jobs=2
started=$(date +%s)

[[ $(dpkg --print-architecture) == amd64 ]] || { echo "this script runs on an x86-64 Debian host" >&2; exit 2; }
bash tools/setup.sh

echo "== cross toolchain"
cross_packages=(g++-aarch64-linux-gnu qemu-user libmpfr-dev:arm64 libgmp-dev:arm64 libgtest-dev:arm64)
missing=()
for p in "${cross_packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  dpkg --print-foreign-architectures | grep -qx arm64 || $sudo dpkg --add-architecture arm64
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

echo "== aarch64 build"
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 -j "$jobs"
echo "== aarch64 tests under qemu"
tests_started=$(date +%s)
ctest --preset aarch64
echo "tests took $(( $(date +%s) - tests_started )) s"

build_reference
qemu=$(command -v qemu-aarch64 || command -v qemu-aarch64-static)
# Pinned to one processor: the emulator cannot start threads (see
# cmake/aarch64-linux-gnu.cmake), and the batch then runs on one.
compare_with_reference aarch64 "$lines" "$seed" build/aarch64/batch \
  taskset -c 0 "$qemu" -L /usr/aarch64-linux-gnu build/aarch64/cli/gearspan-cli
compare_checks_with_reference aarch64 10000 50 build/aarch64/batch \
  taskset -c 0 "$qemu" -L /usr/aarch64-linux-gnu build/aarch64/cli/gearspan-cli

echo "test_aarch64.sh took $(( $(date +%s) - started )) s"
