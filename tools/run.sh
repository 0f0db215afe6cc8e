#!/usr/bin/env bash
# Sets everything up, builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh release >/dev/null
if [[ -x build/release/ui/gearspan ]]; then
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): start this command in a desktop session." >&2
    echo "The command-line front end works without one: build/release/cli/gearspan-cli --help" >&2
    exit 1
  fi
  exec build/release/ui/gearspan
fi
echo "Example: a spur gear, z=30, m_n=3, alpha_n=20, beta=0, F_r=0.05, x_n=0, E_ss=-0.1, E_si=-0.2"
exec build/release/cli/gearspan-cli 30 3 20 0 0.05 0 -0.1 -0.2
