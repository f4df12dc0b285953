#!/bin/sh
# Runs a command so that a file or folder without write permission is read-only for it: as root, without
# the capabilities that override file permissions; as anyone else, as it is. The Wine server of WINEPREFIX
# creates the files, so one still running from before is waited for: the command's own starts with its rights.
set -eu
if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -w 2>/dev/null || true
fi
if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
exec setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search -- "$@"
