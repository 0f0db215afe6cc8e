# A fresh Wine prefix for one test run, under the build folder, so that runs
# share nothing and leave nothing in $HOME. Source it, then
#   make_wine_prefix DIR [LOGPIXELS]   creates DIR, sets $wine and exports WINEPREFIX
#   wine_run PROGRAM ARGS...           runs a Windows program in it
#   stop_wine                          ends the prefix's wineserver
# The prefix maps "宋体"/SimSun to Debian's AR PL UMing (fonts-arphic-uming),
# so that the Chinese captions show; that is test set-up, not the product.
# LOGPIXELS is the screen resolution the prefix reports (default 96).

wine=${GEARSPAN_WINE:-}
if [[ -z $wine ]]; then
  wine=$(command -v wine64 || command -v wine || true)
  [[ -n $wine ]] || wine=/usr/lib/wine/wine64
fi
wineserver_program=$(command -v wineserver || true)
[[ -n $wineserver_program ]] || wineserver_program=/usr/lib/wine/wineserver64

make_wine_prefix() {
  local dir=$1 logpixels=${2:-96}
  rm -rf "$dir"
  mkdir -p "$dir"
  export WINEPREFIX=$dir
  export WINEDEBUG=-all
  # No Mono or Gecko installer at the first start: the programs need neither.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local started=$SECONDS
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver_program" -w
  local font=/usr/share/fonts/truetype/arphic/uming.ttc
  [[ -f $font ]] || { echo "missing $font (fonts-arphic-uming)" >&2; return 2; }
  cp "$font" "$dir/drive_c/windows/Fonts/uming.ttc"
  local reg=$dir/gearspan.reg
  # A version 5 file is UTF-16 with a byte-order mark: the font name "宋体"
  # survives whatever the prefix's ANSI code page is.
  {
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]
"AR PL UMing CN (TrueType)"="uming.ttc"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"SimSun"="AR PL UMing CN"
"宋体"="AR PL UMing CN"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf %08x "$logpixels")

[HKEY_CURRENT_CONFIG\\Software\\Fonts]
"LogPixels"=dword:$(printf %08x "$logpixels")
REG
  } > "$reg"
  "$wine" regedit "$reg" >/dev/null 2>&1
  "$wineserver_program" -w
  echo "   wine prefix $dir ready in $(( SECONDS - started )) s (LogPixels $logpixels)"
}

wine_run() {
  "$wine" "$@"
}

stop_wine() {
  [[ -n ${WINEPREFIX:-} ]] && "$wineserver_program" -k 2>/dev/null || true
}
