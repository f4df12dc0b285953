#!/bin/sh
# Runs a command on an Xvfb of its own (a free display number), then stops the prefix's Wine and the server.
# With --window-manager first, openbox manages the server's windows as a desktop's window manager does
# (activation, focus and frames go through it), started before the command and stopped after it.
set -eu
manager=""
if [ "${1:-}" = "--window-manager" ]; then
    manager=openbox
    shift
fi
dir="$(mktemp -d)"
wm=""
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
# Stopped from outside (a time limit, Ctrl-C): the server and its folder go too.
trap 'kill $wm "$xvfb" 2>/dev/null; rm -rf "$dir"; exit 130' INT TERM HUP
# A bound for a hang, not a measure: a busy machine may take a while to start the server.
i=0
while [ ! -s "$dir/display" ] && [ $i -lt 1200 ]; do
    sleep 0.05
    i=$((i + 1))
done
if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$dir"
    exit 1
fi
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
if [ -n "$manager" ]; then
    # openbox runs its start-up command once it manages the screen.
    # Its session and cache files go into the folder too, not into the home folder.
    XDG_CACHE_HOME="$dir/wm" XDG_CONFIG_HOME="$dir/wm" XDG_DATA_HOME="$dir/wm" \
        openbox --config-file /etc/xdg/openbox/rc.xml --startup "touch $dir/wm-ready" >"$dir/wm.log" 2>&1 &
    wm=$!
    i=0
    while [ ! -e "$dir/wm-ready" ] && [ $i -lt 1200 ]; do
        sleep 0.05
        i=$((i + 1))
    done
    if [ ! -e "$dir/wm-ready" ]; then
        echo "openbox did not start:" >&2
        cat "$dir/wm.log" >&2
        kill "$wm" "$xvfb" 2>/dev/null || true
        rm -rf "$dir"
        exit 1
    fi
fi
status=0
"$@" || status=$?
# The prefix's Wine processes hold the display open; they end before the server does.
if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
fi
if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
fi
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
rm -rf "$dir"
exit "$status"
