#!/bin/sh
# corvane edit without a display fails at once, with one line that says why.
set -u
err="$(env -u DISPLAY "$1" edit /nonexistent/menu.bin 2>&1 >/dev/null)"
status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "expected one line, got: $err"; exit 1; }
case "$err" in
*DISPLAY*) echo "ok: $err" ;;
*) echo "the line does not name DISPLAY: $err"; exit 1 ;;
esac
