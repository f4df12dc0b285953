#!/bin/sh
# Creates a Wine prefix once: Liberation fonts standing in for Arial and MS Shell Dlg, and the display driver
# given as the second argument: null (the default; the tests' prefix, no window system) or x11 (windows on
# the X server that DISPLAY names).
set -eu
prefix="$1"
driver="${2:-null}"
stamp="$prefix/.ramulet-prefix-1-$driver"
[ -f "$stamp" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY || true
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1 || true
reg="$prefix/ramulet-settings.reg"
cat > "$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
"Graphics"="$driver"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Arial"="Liberation Sans"
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
wine regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "$reg")" >/dev/null 2>&1
wineserver -w
touch "$stamp"
