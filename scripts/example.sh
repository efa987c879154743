#!/usr/bin/env bash
# Installs what is missing, builds without sanitizers and compiles an example
# project with the command-line host, writing its packed file to
# build/example/NAME.bin; the result JSON goes to standard output, where the
# file went to standard error.
#
#   scripts/example.sh [NAME]   NAME of a project in examples/, with or
#                               without "examples/" and ".json" (default:
#                               lights, an event-execution file)
set -euo pipefail
cd "$(dirname "$0")/.."

name=${1:-lights}
name=${name#./}
name=${name#examples/}
name=${name%.json}
project=examples/$name.json
if [[ ! -f $project ]]; then
    echo "example.sh: no example $project; the examples are:" >&2
    ls examples/*.json | sed 's|examples/\(.*\)\.json|  \1|' >&2
    exit 2
fi

scripts/install-deps.sh
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRULE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >&2

mkdir -p build/example
bin=build/example/$name.bin
rm -f "$bin"
status=0
"$build/bin/rulec" --bin "$bin" "$project" || status=$?
if [[ -s $bin ]]; then
    echo "example.sh: wrote $bin ($(stat -c %s "$bin") bytes) from $project" >&2
else
    echo "example.sh: $project made no file (its log is in the result JSON on standard output)" >&2
    [[ $status -ne 0 ]] || status=1
fi
exit "$status"
