#!/usr/bin/env bash
# Packs the Windows programs of the "windows" build (build it first, or let
# tools/test_windows.sh do it) into
#   build/windows/package/gearspan-windows-x86_64.zip     both programs and a short README
#   build/windows/package/gearspan-setup-x86_64.exe       per-user installer with uninstaller (NSIS)
# and prints their sizes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
out=$build/package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { echo "no windows build in $build" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out/programs"
cp "$build/ui-windows/gearspan.exe" "$build/cli/gearspan-cli.exe" "$out/programs/"
# A Windows reader's text file: CRLF line ends, UTF-8 with a byte-order mark.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/windows/README.txt; } > "$out/programs/README.txt"
x86_64-w64-mingw32-strip "$out/programs/gearspan.exe" "$out/programs/gearspan-cli.exe"

(cd "$out/programs" && zip -q -X -9 ../gearspan-windows-x86_64.zip gearspan.exe gearspan-cli.exe README.txt)
makensis -V2 -DVERSION="$version" -DPROGRAMS="$PWD/$out/programs" -DICON="$PWD/ui/resources/gearspan.ico" \
  -DOUTFILE="$PWD/$out/gearspan-setup-x86_64.exe" packaging/windows/gearspan.nsi

for file in "$out/programs/gearspan.exe" "$out/programs/gearspan-cli.exe" \
            "$out/gearspan-windows-x86_64.zip" "$out/gearspan-setup-x86_64.exe"; do
  printf '%-40s %9d bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
done
