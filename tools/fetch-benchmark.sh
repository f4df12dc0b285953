#!/bin/sh
# Google Benchmark for the Windows build, needed by make bench only: built from Debian's source package.
set -eu
"$(dirname "$0")/fetch-debian-source.sh" b/benchmark/benchmark_1.7.1.orig.tar.gz \
    6430e4092653380d9dc4ccb45a1e2dc9259d581f4866dc0759713126056bc1d7 benchmark-1.7.1
