#!/usr/bin/env bash
# Compiles the benchmark's projects (1,000, 10,000 and 100,000 statements over
# a few and over 2,000 pairs of objects) and every example with rulec, and
# checks that each result JSON is byte for byte the one recorded in
# result-digests.sha256. Speed work must leave every result unchanged.
#
#   bench/check-results.sh [BUILD_DIR]            checks (default build/release)
#   bench/check-results.sh BUILD_DIR --record     rewrites the digests; run it
#                                                 only on a build of main, never
#                                                 on the change being checked
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
digests=$PWD/bench/result-digests.sha256
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for statements in 1000 10000 100000; do
    for pairs in 3 2000; do
        name=bench-$statements-$pairs
        "$build/bin/compile_bench" --write "$statements" "$pairs" "$work/$name.json"
        "$build/bin/rulec" "$work/$name.json" >"$work/$name.result" || true
    done
done
for example in examples/*.json; do
    name=example-$(basename "$example" .json)
    "$build/bin/rulec" "$example" >"$work/$name.result" || true
done

cd "$work"
if [[ ${2:-} == --record ]]; then
    sha256sum ./*.result >"$digests"
else
    sha256sum --quiet -c "$digests"
    echo "all results unchanged"
fi
