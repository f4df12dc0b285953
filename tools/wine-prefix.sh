#!/bin/sh
# Makes a Wine prefix: the null display driver (the tests' prefix), x11 (a prefix for Xvfb, where no window
# manager runs) or x11-desktop (the editor's prefix on a desktop, whose window manager frames the windows);
# Liberation fonts standing in for Arial and MS Shell Dlg; no automatic debugger, so that an unhandled
# exception ends the process with one line naming its address instead of a debugger that may wait for ever.
# The stamp is written last, once Wine has saved the prefix and the settings have been read back from it; a
# prefix without a matching stamp (set-up interrupted or failed, made by another version of this script or by
# another Wine) is removed and made again. A third argument sets the screen's resolution in dots per inch
# (Wine's LogPixels; 96 when not given).
set -eu
prefix="${1:?usage: wine-prefix.sh PREFIX [null|x11|x11-desktop] [DPI]}"
driver="${2:-null}"
dpi="${3:-96}"
graphics="$driver"
[ "$driver" = x11-desktop ] && graphics=x11
stamp="$prefix/.ramulet-prefix"
fail() {
    echo "wine-prefix.sh: $1; $prefix is made again on the next run" >&2
    exit 1
}

# Without the preloader a Wine process reserves its fixed addresses only after glibc has placed a randomized
# heap, and now and then one dies at start (CreateProcess: ERROR_INTERNAL_ERROR). tools/setup.sh installs it.
if [ ! -e /usr/lib/wine/wine64-preloader ]; then
    echo "wine-prefix.sh: wine64-preloader is not installed; tools/setup.sh installs it" >&2
    exit 1
fi

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=

settings="REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]
\"Graphics\"=\"$graphics\"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
\"Arial\"=\"Liberation Sans\"
\"MS Shell Dlg\"=\"Liberation Sans\"
\"MS Shell Dlg 2\"=\"Liberation Sans\"
\"Times New Roman\"=\"Liberation Serif\"
\"Courier New\"=\"Liberation Mono\"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug]
\"Debugger\"=\"\"
\"Auto\"=\"1\"
"
# Xvfb has no window manager: Wine draws the frames and captions itself.
if [ "$driver" = x11 ]; then
    settings="$settings
[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
\"Decorated\"=\"N\"
\"Managed\"=\"N\"
"
fi
if [ "$dpi" != 96 ]; then
    settings="$settings
[HKEY_CURRENT_USER\\Control Panel\\Desktop]
\"LogPixels\"=dword:$(printf '%08x' "$dpi")
"
fi
# Any change to this script or to Wine makes the prefixes again.
key="$(wine --version) $(cksum < "$0") $dpi"
ready() { [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; }
ready && exit 0

# One maker at a time: the test fixture and ./corvane may both get here.
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
ready && exit 0

if [ -d "$prefix" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w
    rm -rf "$prefix"
fi
# On a busy machine the first start of a prefix's services now and then times out: one more try from nothing.
booted=no
for attempt in 1 2; do
    mkdir -p "$prefix"
    if wineboot -i >/dev/null 2>&1; then
        booted=yes
        break
    fi
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$prefix"
done
[ "$booted" = yes ] || fail "wineboot failed"
# Caption buttons are drawn with Marlett, which Debian's Wine keeps in fonts-wine but does not load itself.
marlett=/usr/share/wine/fonts/marlett.ttf
if [ -f "$marlett" ]; then
    cp "$marlett" "$prefix/drive_c/windows/Fonts/" || fail "Marlett could not be copied"
fi
printf '%s' "$settings" > "$prefix/drive_c/ramulet-settings.reg"
wine regedit /S 'C:\ramulet-settings.reg' >/dev/null 2>&1 || fail "regedit failed"
# Wine writes the registry to the prefix's files when its server ends.
wineserver -w
rm "$prefix/drive_c/ramulet-settings.reg"

# regedit reports success whatever it did, so look at what Wine saved.
[ -f "$prefix/.update-timestamp" ] || fail "wineboot did not finish"
grep -q "^\"Graphics\"=\"$graphics\"" "$prefix/user.reg" && grep -q '^"Courier New"="Liberation Mono"' "$prefix/user.reg" \
    && grep -A3 '^\[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\AeDebug\]' "$prefix/system.reg" | grep -q '^"Debugger"=""' \
    || fail "the settings did not reach the registry"
[ "$dpi" = 96 ] || grep -q "^\"LogPixels\"=dword:$(printf '%08x' "$dpi")" "$prefix/user.reg" \
    || fail "the resolution did not reach the registry"
printf '%s\n' "$key" > "$stamp"
