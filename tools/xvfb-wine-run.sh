#!/bin/sh
# Runs a command under Wine's X11 driver on an X server of its own: an Xvfb on a free display number and
# the given prefix (created when missing), windows drawn by Wine itself, as no window manager runs there.
# Usage: xvfb-wine-run.sh PREFIX COMMAND...  When run as root the command cannot override file
# permissions, so that a folder without write permission is read-only for it as for any user.
set -eu
prefix="$1"
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/wine-prefix.sh" "$prefix" x11
export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="

displays="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displays" >/dev/null 2>&1 &
xvfb=$!
stop() {
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$displays"
}
trap stop EXIT
for _ in $(seq 100); do
    [ -s "$displays" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "xvfb-wine-run: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$displays" ] || { echo "xvfb-wine-run: Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$displays")"

# A wineserver left from earlier is stopped, so that the command's own one starts with its rights.
wineserver -k 2>/dev/null || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
if [ "$(id -u)" -eq 0 ]; then
    setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search -- "$@"
else
    "$@"
fi
