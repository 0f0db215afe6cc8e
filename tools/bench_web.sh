#!/usr/bin/env bash
# Figures of the web page (prints them; no pass or fail):
#   time from opening build/web/gearspan.html in headless Chromium to the
#   first computed result (median of 20), the transferred size gzipped, and
#   one request inside the page.
#   tools/bench_web.sh            (builds the page first when it is missing)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/web/gearspan.html ]] || bash tools/build_web.sh
if ! (cd web && npm ls --depth=0 >/dev/null 2>&1); then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
node web/test/bench.mjs
