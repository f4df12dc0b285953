#!/bin/sh
# Makes the help document's pictures from a built windows tree: the module's dialogs and the editor window
# from the screenshot runs of the test programs, each on an Xvfb of its own; the example's preview from the
# host; the published example's menu in headless Chromium.
# usage: tools/make-help-pictures.sh BUILD_DIR PICTURES_DIR
set -eu
build="$(cd "$1" && pwd)"
mkdir -p "$2"
pictures="$(cd "$2" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$build/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" RAMULET_SCREENSHOTS="$pictures"

"$root/tools/wine-prefix.sh" "$build/wineprefix"
"$root/tools/wine-prefix.sh" "$build/wineprefix-x11" x11
"$root/tools/wine-prefix.sh" "$build/wineprefix-display" x11

WINEPREFIX="$build/wineprefix-x11" "$root/tools/with-xvfb.sh" wine "$bin/ui_tests.exe" --gtest_filter='Screenshot.*' \
    >"$work/ui.log" 2>&1 || { cat "$work/ui.log"; echo "make-help-pictures: the dialogs' screenshots failed" >&2; exit 1; }
WINEPREFIX="$build/wineprefix-display" "$root/tools/with-xvfb.sh" wine "$bin/display_tests.exe" \
    --gtest_filter='EditorWindow.PaintsTheObjectAtItsPlaceAtEveryBreakpoint:EditorWindow.AddsAnItemLinkedToASitePageAndChangesAColourThenSaves' \
    >"$work/editor.log" 2>&1 || { cat "$work/editor.log"; echo "make-help-pictures: the editor's screenshots failed" >&2; exit 1; }
WINEPREFIX="$build/wineprefix" DISPLAY= wine "$bin/corvane-host.exe" preview --out "$pictures/preview.png" \
    --record "$root/examples/menu-record.bin" >"$work/preview.log" 2>&1 \
    || { cat "$work/preview.log"; echo "make-help-pictures: the preview failed" >&2; exit 1; }
WINEPREFIX="$build/wineprefix" DISPLAY= CORVANE_HOST="$bin/corvane-host.exe" RAMULET_SOURCE_DIR="$root" \
    RAMULET_WORK="$work/browser" RAMULET_ARTIFACTS="$pictures" \
    node --test "$root/tests/browser/published-menu.test.mjs" >"$work/browser.log" 2>&1 \
    || { cat "$work/browser.log"; echo "make-help-pictures: the published menu's picture failed" >&2; exit 1; }
touch "$pictures/.made"
