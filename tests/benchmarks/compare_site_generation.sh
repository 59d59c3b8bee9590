#!/bin/sh
# Generates a site of 1,000 pages with 50 objects each and compares it, in
# one run, with "cp -r" of the same files, each side flushing its files the
# same way: as a publishing batch does, and one file at a time; and with
# "cp -r" alone. The sides alternate, each into a fresh empty folder from a
# synced disk; medians of wall time are reported beside the first runs (the
# process's first generation, the peer's first copy), and every side's
# output is checked against the generated site (file count and bytes).
#   tests/benchmarks/compare_site_generation.sh [build folder] [rounds]
# The build folder defaults to build/rel (configured as Release); the run is
# pinned to two cores (CORES, 0,1 by default) where taskset is there.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/rel}
rounds=${2:-7}

for peer in cp sync rm; do
    if ! command -v "$peer" >/dev/null 2>&1; then
        echo "compare_site_generation: the peer \"$peer\" is not installed; nothing to compare with" >&2
        exit 1
    fi
done

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLE_BUILD_TESTS=ON \
        -DORVELLE_PCH=OFF >/dev/null
fi
cmake --build "$build" -j3 --target orvelle_benchmarks >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=
if command -v taskset >/dev/null 2>&1; then
    pin="taskset -c ${CORES:-0,1}"
fi

echo "load before: $(uptime)"
ORVELLE_BENCH_SITE="$work" ORVELLE_BENCH_ROUNDS="$rounds" $pin "$build/tests/orvelle_benchmarks" \
    --benchmark_filter=BM_GenerateSiteBesideCopy --benchmark_format=console | tee "$work/bench.txt"
echo "load after:  $(uptime)"
if grep -q "ERROR OCCURRED" "$work/bench.txt" || ! grep -q "^medians" "$work/bench.txt" \
    || ! grep -q "^first runs" "$work/bench.txt"; then
    echo "compare_site_generation: the comparison did not complete" >&2
    exit 1
fi
