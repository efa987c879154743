#!/usr/bin/env bash
# Builds the fuzz targets (g++ with AddressSanitizer, UndefinedBehaviorSanitizer
# and coverage hooks, linked with libFuzzer from clang's runtime) and runs them.
#
#   scripts/fuzz.sh --ci                      a short fixed number of runs of every target
#   scripts/fuzz.sh TARGET [libFuzzer flags]  one target until stopped or the flags say so,
#                                             e.g. scripts/fuzz.sh ProjectFuzzer -max_total_time=3600
#
# Targets: CompileFuzzer (any bytes as a project), ProjectFuzzer (the example
# projects with fuzzed statements, values, VM file types, encryption and
# limits), SyntaxCheckFuzzer (statements). The long runs keep what they learn
# in build/fuzz/corpus/TARGET and write crashing inputs to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -lt 1 || $1 == -h || $1 == --help ]]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
  exit 0
fi

# With libFuzzer's archive, and objcopy to weaken its trace-pc stub.
scripts/install-deps.sh libclang-rt-14-dev binutils

build=${FUZZ_BUILD_DIR:-build/fuzz}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1 -Wno-maybe-uninitialized" \
      -DRULE_SANITIZE=ON -DRULE_TESTS=OFF -DRULE_FUZZ=ON >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target CompileFuzzer ProjectFuzzer SyntaxCheckFuzzer
# The library's console messages go to standard output; libFuzzer reports on
# standard error.
exec >/dev/null
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Per target: its libFuzzer flags and its seed directories.
declare -A flags=(
  [CompileFuzzer]="-max_len=65536"
  [ProjectFuzzer]="-max_len=4096 -dict=fuzz/statements.dict"
  [SyntaxCheckFuzzer]="-max_len=8192 -dict=fuzz/statements.dict"
)
declare -A seeds=(
  [CompileFuzzer]="tests/fixtures examples"
  [ProjectFuzzer]="fuzz/seeds/project"
  [SyntaxCheckFuzzer]="fuzz/seeds/statements"
)
common=(-timeout=20 -rss_limit_mb=2560 -print_final_stats=1)

if [[ $1 == --ci ]]; then
  declare -A runs=([CompileFuzzer]=1500 [ProjectFuzzer]=300 [SyntaxCheckFuzzer]=3000)
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for target in CompileFuzzer ProjectFuzzer SyntaxCheckFuzzer; do
    mkdir -p "$scratch/$target"
    # A fixed seed keeps the runs the same from one CI run to the next.
    # shellcheck disable=SC2086
    "$build/bin/$target" "${common[@]}" ${flags[$target]} -seed=1 -runs="${runs[$target]}" \
        -artifact_prefix="$scratch/" "$scratch/$target" ${seeds[$target]} 2>"$scratch/$target.log" || {
      tail -n 60 "$scratch/$target.log" >&2
      mkdir -p "$build/artifacts" && cp "$scratch"/crash-* "$scratch"/leak-* "$scratch"/timeout-* "$build/artifacts/" 2>/dev/null || true
      echo "$target failed; inputs kept in $build/artifacts" >&2
      exit 1
    }
    grep -a "stat::number_of_executed_units" "$scratch/$target.log" | sed "s/^/$target: /" >&2
  done
  exit 0
fi

target=$1
shift
[[ -n ${flags[$target]:-} ]] || { echo "unknown target $target" >&2; exit 2; }
mkdir -p "$build/corpus/$target" "$build/artifacts"
# shellcheck disable=SC2086
exec "$build/bin/$target" "${common[@]}" ${flags[$target]} -artifact_prefix="$build/artifacts/" "$@" \
     "$build/corpus/$target" ${seeds[$target]}
