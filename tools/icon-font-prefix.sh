#!/bin/sh
# Runs a command under Wine with the system's fonts less Font Awesome's copies: "hidden" leaves out every
# copy (a machine without it), "truetype" keeps only the TrueType file, the one the module carries (the
# system also has an OpenType version, whose outlines GDI draws a little differently), and "impostor" puts
# in their place a font of Font Awesome's family whose every icon is the same square (made from the
# TrueType file by tools/make-icon-font.py). A fontconfig of WORK/MODE's own lists the system's font
# folders less those (Wine reads whole folders, so a rejected pattern would not hide a file), and the
# command runs in a prefix made with it, WORK/MODE/wineprefix.
set -eu
usage="usage: icon-font-prefix.sh hidden|truetype|impostor WORK COMMAND..."
mode="${1:?$usage}"
work="${2:?$usage}/$mode"
shift 2
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$work"
conf="$work/fonts.conf"
case "$mode" in
hidden | impostor) files="$(fc-list FontAwesome file)" ;;
truetype) files="$(fc-list FontAwesome file | grep -v '\.ttf: *$' || true)" ;;
*) echo "icon-font-prefix.sh: unknown mode $mode" >&2; exit 1 ;;
esac
hidden="$(echo "$files" | sed 's/: *$//' | grep . | xargs -r -n1 dirname | sort -u)"
planted=""
if [ "$mode" = impostor ]; then
    planted="$work/fonts"
    mkdir -p "$planted"
    python3 "$root/tools/make-icon-font.py" "$root/node_modules/font-awesome/fonts/fontawesome-webfont.ttf" \
        "$planted/fontawesome-square.ttf" FontAwesome --one-glyph F0C8
fi
{
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
    echo '<fontconfig>'
    fc-list : file | sed 's/: *$//' | xargs -r -n1 dirname | sort -u | while read -r dir; do
        echo "$hidden" | grep -qxF "$dir" || echo "  <dir>$dir</dir>"
    done
    [ -z "$planted" ] || echo "  <dir>$planted</dir>"
    echo "  <cachedir>$work/fontconfig-cache</cachedir>"
    echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
    echo '</fontconfig>'
} > "$conf"
export FONTCONFIG_FILE="$conf"
left="$(fc-list FontAwesome file | sed 's/: *$//')"
if { [ "$mode" = hidden ] && [ -n "$left" ]; } || { [ "$mode" = truetype ] && ! echo "$left" | grep -q '\.ttf$'; } \
    || { [ "$mode" = impostor ] && [ "$left" != "$planted/fontawesome-square.ttf" ]; }; then
    echo "icon-font-prefix.sh: $conf offers FontAwesome as: ${left:-nothing}" >&2
    exit 1
fi
prefix="$work/wineprefix"
# A prefix keeps in its registry every font it has seen once.
if grep -qi '^"FontAwesome.*\.otf"' "$prefix"/*.reg 2>/dev/null || { [ "$mode" = hidden ] && grep -qi fontawesome "$prefix"/*.reg 2>/dev/null; } \
    || { [ "$mode" = impostor ] && grep -qi 'fontawesome-webfont' "$prefix"/*.reg 2>/dev/null; }; then
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
fi
"$root/tools/wine-prefix.sh" "$prefix"
export WINEPREFIX="$prefix"
status=0
"$@" || status=$?
wineserver -k 2>/dev/null || true
exit $status
