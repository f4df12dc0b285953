#!/bin/sh
# Google Benchmark for the Windows build, needed by make bench only: Debian ships it built for Linux only, so its
# source package is fetched from Debian's archive (checked against the checksum of its .dsc) and built with the
# product.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
benchmark_dir="$root/build/third_party/benchmark-1.7.1"
if [ ! -f "$benchmark_dir/CMakeLists.txt" ]; then
    tarball="$root/build/third_party/benchmark_1.7.1.orig.tar.gz"
    mkdir -p "$root/build/third_party"
    curl -sSfL -o "$tarball" http://deb.debian.org/debian/pool/main/b/benchmark/benchmark_1.7.1.orig.tar.gz
    echo "6430e4092653380d9dc4ccb45a1e2dc9259d581f4866dc0759713126056bc1d7  $tarball" | sha256sum -c --quiet
    tar -xzf "$tarball" -C "$root/build/third_party"
    rm -f "$tarball"
fi
