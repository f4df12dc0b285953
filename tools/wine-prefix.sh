#!/bin/sh
# Creates a Wine prefix once: the null display driver (the tests' prefix), x11 (a prefix for Xvfb, where no
# window manager runs) or x11-desktop (the editor's prefix on a desktop, whose window manager frames the
# windows); Liberation fonts standing in for Arial and MS Shell Dlg.
set -eu
prefix="$1"
driver="${2:-null}"
stamp="$prefix/.ramulet-prefix-3-$driver"
[ -f "$stamp" ] && exit 0
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY || true
graphics="$driver"
[ "$driver" = x11-desktop ] && graphics=x11
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1 || true
reg="$prefix/ramulet-settings.reg"
cat > "$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Graphics"="$graphics"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
REG
# Xvfb has no window manager: Wine draws the frames and captions itself.
if [ "$driver" = x11 ]; then
    cat >> "$reg" <<'REG'

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"
REG
fi
# Caption buttons are drawn with Marlett, which Debian's Wine keeps in fonts-wine but does not load itself.
[ -f /usr/share/wine/fonts/marlett.ttf ] && cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
wine regedit /S "$(winepath -w "$reg" 2>/dev/null || echo "$reg")" >/dev/null 2>&1
wineserver -w
touch "$stamp"
