#!/usr/bin/env bash
# tests/fuzz/run.sh <build-folder> <seconds-per-target> [name...]
# Builds the libFuzzer targets with clang++, replays each seed corpus input by input, then fuzzes
# each target for the given time. Inputs found while fuzzing go to <build-folder>/corpus/<name>,
# crashes to <build-folder>/artifacts/; the seed corpora in the sources are only read.
# Fails on the first crash, leak, sanitizer report or timeout.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=$1
seconds=$2
shift 2
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVALDA_FUZZ=ON -DCORVALDA_TESTS=OFF -DCORVALDA_BENCH=OFF
cmake --build "$dir" --target corvalda_fuzzers

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for bin in "$dir"/fuzz/fuzz_*; do
    [ -x "$bin" ] && names+=("${bin##*/fuzz_}")
  done
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for name in "${names[@]}"; do
  bin="$dir/fuzz/fuzz_$name"
  seeds="tests/fuzz/$name"
  extra=()
  [ -f "tests/fuzz/$name.dict" ] && extra+=("-dict=tests/fuzz/$name.dict")
  mkdir -p "$dir/corpus/$name" "$dir/artifacts"
  echo "== fuzz_$name: replaying $(ls "$seeds" | wc -l) seeds"
  "$bin" "${extra[@]}" -runs=0 -artifact_prefix="$dir/artifacts/$name-" "$seeds"
  echo "== fuzz_$name: fuzzing for $seconds s"
  "$bin" "${extra[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$name-" "$dir/corpus/$name" "$seeds"
done
