#!/bin/sh
# The host copied with the module and the class library into a folder whose Windows path is longer than
# MAX_PATH (its manifest says it can go there) finds the module beside itself and runs a command.
# Usage: host-on-a-long-path.sh BIN WORK (WINEPREFIX set).
set -eu
bin="$1"
work="$2"
rm -rf "$work"
folder="$work"
while [ "${#folder}" -le 300 ]; do
    folder="$folder/$(printf 'd%.0s' $(seq 40))"
done
mkdir -p "$folder"
cp "$bin/corvane-host.exe" "$bin/platform.dll" "$bin/Ramulet.ukvx" "$folder/"
status=0
out="$(wine "$folder/corvane-host.exe" show resources 2>&1)" || status=$?
rm -rf "$work"
[ "$status" -eq 0 ] || { echo "exit status $status: $out"; exit 1; }
expected='["jquery-1.12.4.min.js","fontawesome-webfont.ttf"]'
[ "$out" = "$expected" ] || { echo "printed: $out"; exit 1; }
echo "ok"
