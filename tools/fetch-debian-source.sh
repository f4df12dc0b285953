#!/bin/sh
# Unpacks a Debian source package's original tarball into build/third_party, once, for a library that Debian
# ships built for Linux only and the Windows build needs: fetched from Debian's archive and checked against
# the checksum that the package's .dsc gives.
# usage: fetch-debian-source.sh POOL_PATH SHA256 FOLDER (FOLDER: what the tarball unpacks to)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/third_party"
if [ ! -f "$dir/$3/.unpacked" ]; then
    mkdir -p "$dir"
    tarball="$dir/$(basename "$1")"
    curl -sSfL -o "$tarball" "http://deb.debian.org/debian/pool/main/$1"
    echo "$2  $tarball" | sha256sum -c --quiet
    tar -xzf "$tarball" -C "$dir"
    rm -f "$tarball"
    touch "$dir/$3/.unpacked"
fi
