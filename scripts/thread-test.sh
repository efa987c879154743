#!/usr/bin/env bash
# Builds the libraries and the compile-on-several-threads test with
# ThreadSanitizer and runs that test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${THREAD_BUILD_DIR:-build/thread}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DRULE_THREAD_SANITIZE=ON >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target thread_tests
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The library's console messages go to standard output.
"$build/bin/thread_tests" >/dev/null
echo "thread_tests passed under ThreadSanitizer"
