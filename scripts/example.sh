#!/usr/bin/env bash
# Installs what is missing, builds without sanitizers and compiles the example
# project with the command-line host; the result JSON goes to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRULE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >&2
"$build/bin/rulec" examples/home.json
