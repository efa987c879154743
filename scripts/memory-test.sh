#!/usr/bin/env bash
# Builds the libraries and the compile-under-a-memory-cap test without
# sanitizers (whose shadow memory cannot live under such a cap) and runs that
# test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${MEMORY_BUILD_DIR:-build/memory}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target memory_tests
"$build/bin/memory_tests"
echo "memory_tests passed without sanitizers"
