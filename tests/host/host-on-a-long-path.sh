#!/bin/sh
# The host copied with the module and the class library into a folder whose Windows path is longer than
# MAX_PATH (its manifest says it can go there) finds the module beside itself and runs a command; the module's
# tool beside it makes a record from a site text there and adds the site's pages to it, as the editor has it do.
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
cp "$bin/corvane-host.exe" "$bin/platform.dll" "$bin/Ramulet.ukvx" "$bin/ramulet-inspect.exe" "$folder/"
cp "$(dirname "$0")/../../examples/site.xml" "$folder/site.xml"
# winepath cuts its answer at 260 characters; the Z: drive is the Unix root.
windows="Z:$(printf '%s' "$folder" | tr / '\\')"
status=0
out="$(wine "$folder/corvane-host.exe" show resources 2>&1)" || status=$?
made=0
made_out="$(wine "$folder/ramulet-inspect.exe" new "$windows\\menu.bin" --from-site "$windows\\site.xml" 2>&1)" || made=$?
added=0
added_out="$(wine "$folder/ramulet-inspect.exe" add-pages "$windows\\menu.bin" --site "$windows\\site.xml" --count 2>&1)" || added=$?
rm -rf "$work"
[ "$status" -eq 0 ] || { printf 'exit status %s: %s\n' "$status" "$out"; exit 1; }
expected='["jquery-1.12.4.min.js","fontawesome-webfont.ttf"]'
[ "$out" = "$expected" ] || { echo "printed: $out"; exit 1; }
[ "$made" -eq 0 ] || { printf "the tool's new: exit status %s: %s\n" "$made" "$made_out"; exit 1; }
[ "$added" -eq 0 ] || { printf "the tool's add-pages: exit status %s: %s\n" "$added" "$added_out"; exit 1; }
echo "ok"
