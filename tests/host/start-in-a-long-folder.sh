#!/bin/sh
# Commands typed in a folder whose Windows path is longer than MAX_PATH, which Wine cannot start a program in
# (it starts it in C:\windows instead): a relative path still names a file in the folder the user is in, and
# a start folder that cannot be entered refuses the command before it writes anything.
# Usage: start-in-a-long-folder.sh CORVANE BIN WORK (WINEPREFIX set to the prefix ./corvane uses).
set -eu
corvane="$1"
bin="$2"
work="$3"
windows="$WINEPREFIX/drive_c/windows"
fail() {
    echo "$1"
    rm -rf "$work" "$windows/rel.bin" "$windows/relpub" "$windows/refused.bin"
    exit 1
}
rm -rf "$work"
folder="$work"
while [ "${#folder}" -le 300 ]; do
    folder="$folder/$(printf 'd%.0s' $(seq 40))"
done
mkdir -p "$folder"
cd "$folder"
out="$("$corvane" new rel.bin 2>&1)" || fail "new: $out"
[ -s "$folder/rel.bin" ] || fail "new wrote no rel.bin in the folder it was typed in"
out="$("$corvane" publish --out relpub 2>&1)" || fail "publish: $out"
[ -s "$folder/relpub/index.html" ] || fail "publish wrote no relpub/index.html in the folder it was typed in"
[ ! -e "$windows/rel.bin" ] && [ ! -e "$windows/relpub" ] || fail "a command wrote into C:\\windows"

status=0
out="$(CORVANE_START_FOLDER="$work/missing" WINEDEBUG=-all wine "$bin/corvane-host.exe" new refused.bin 2>&1)" || status=$?
[ "$status" -eq 1 ] || fail "a start folder that cannot be entered: exit status $status: $out"
case "$out" in
*"$work/missing: cannot run in this folder, which the system could not enter: "*) ;;
*) fail "a start folder that cannot be entered: $out" ;;
esac
[ ! -e "$windows/refused.bin" ] || fail "the refused command wrote into C:\\windows"
rm -rf "$work"
echo "ok"
