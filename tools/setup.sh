#!/bin/sh
# Installs what the builds and tests need from Debian's packages, only when something is missing.
set -eu
# wine64-preloader is only suggested by Debian, but without it a Wine process reserves the addresses it needs
# after glibc has placed its randomized heap, and about one start in a few thousand dies before running
# (CreateProcess then fails with ERROR_INTERNAL_ERROR).
packages="cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev
libpugixml-dev librapidxml-dev libgumbo-dev libfreetype-dev g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 wine64-preloader
fonts-liberation fonts-font-awesome fonts-wine chromium python3 xvfb openbox xdotool curl xauth poppler-utils"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# Node.js and npm may come from elsewhere than Debian; install Debian's only when there is none.
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"
if [ -n "$missing" ]; then
    echo "installing:$missing"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
# The npm packages of package-lock.json: page assets the host publishes and the browser test's driver.
root="$(cd "$(dirname "$0")/.." && pwd)"
installed="$root/node_modules/.package-lock.json"
if [ ! -f "$installed" ] || [ "$root/package-lock.json" -nt "$installed" ]; then
    (cd "$root" && npm ci --no-audit --no-fund)
fi
# The HTML5 parser for the Windows build of the module's tool: Debian's libgumbo-dev is built for Linux only,
# so its source package (the same version) is built with the product.
"$root/tools/fetch-debian-source.sh" g/gumbo-parser/gumbo-parser_0.10.1+dfsg.orig.tar.gz \
    bc03dfa4eeb959b9b1424c11c9450493774b575331e2b24d87aff39dee8c3594 gumbo-parser-0.10.1
# Google Benchmark for the Windows build's benchmarks, the same way: Debian's libbenchmark-dev is for Linux.
"$root/tools/fetch-debian-source.sh" b/benchmark/benchmark_1.7.1.orig.tar.gz \
    6430e4092653380d9dc4ccb45a1e2dc9259d581f4866dc0759713126056bc1d7 benchmark-1.7.1
