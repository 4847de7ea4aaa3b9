#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into their own folder and runs each for a while.
#   fuzz/run-fuzzers.sh BUILD_DIR SECONDS [JOBS]
# Exits non-zero when a target cannot be built or finds a crash. Used by the test suite
# (a few seconds each) and by hand for long runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?build folder}"
# Absolute: the targets run from inside the build folder and are given the corpus by path.
mkdir -p "$build"
build="$(cd "$build" && pwd)"
seconds="${2:-5}"
jobs="${3:-4}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "run-fuzzers: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log" >&2; exit 1; }
# Every fuzz_*.cpp beside this script is a target of the same name.
targets=()
for source in "$here"/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
for target in "${targets[@]}"; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  echo "run-fuzzers: $target for ${seconds}s"
  # New inputs go to the build folder; the committed seeds are read only.
  (cd "$build" && "./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "$here/corpus/$target")
done
echo "run-fuzzers: no findings"
