#!/bin/sh
# Creates the test Wine prefix once: null display driver, Liberation fonts standing in for Arial and MS Shell Dlg.
set -eu
prefix="$1"
stamp="$prefix/.ramulet-prefix-1"
[ -f "$stamp" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY || true
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1 || true
reg="$prefix/ramulet-settings.reg"
cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Graphics"="null"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
wine regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "$reg")" >/dev/null 2>&1
wineserver -w
touch "$stamp"
