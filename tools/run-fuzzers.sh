#!/bin/sh
# Runs every fuzzer of a clang build for a bounded time: first over its kept crashers, then from its seeds.
# usage: tools/run-fuzzers.sh BUILD_DIR SECONDS_EACH
set -eu
build="$1"
seconds="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
for fuzzer in "$build"/bin/fuzz_*; do
    name="$(basename "$fuzzer" | sed 's/^fuzz_//')"
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    regressions="$root/fuzz/regressions/$name"
    if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
        echo "== $name: kept crashers"
        "$fuzzer" -runs=0 "$regressions"/* >/dev/null 2>&1 || { "$fuzzer" "$regressions"/*; exit 1; }
    fi
    echo "== $name: ${seconds}s"
    # Leaks, a single allocation over the limit or a slow input count as failures, like crashes.
    status=0
    "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -detect_leaks=1 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$root/fuzz/corpus/$name" >"$build/$name.log" 2>&1 \
        || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$build/$name.log"
        echo "$name failed; the input is in $artifacts" >&2
        exit 1
    fi
    grep '^stat::' "$build/$name.log"
done
