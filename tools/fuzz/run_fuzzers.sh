#!/usr/bin/env bash
# Builds the loader fuzzers with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# in build/fuzz, replays the inputs that once failed, then runs each target for a bounded time
# (ROVELAN_FUZZ_SECONDS, 30 by default) starting from its committed seed corpus. New inputs the
# fuzzer finds go to build/fuzz, so the committed corpus stays small.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${ROVELAN_FUZZ_SECONDS:-30}"
build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DROVELAN_GUI=OFF -DROVELAN_BENCHMARKS=OFF -DROVELAN_FUZZ=ON -DROVELAN_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target rovelan_fuzz_library rovelan_fuzz_project

# Libraries at and beyond the table's 254 file records, built from the starter records at run
# time so the committed corpus stays small; the length bound lets mutations keep them whole.
record=494
library_seeds="$build/seeds-library"
mkdir -p "$library_seeds"
for _ in $(seq 20); do cat tools/fuzz/corpus/library/starter.lib; done >"$build/starter-repeated.lib"
head -c $((254 * record + 100)) "$build/starter-repeated.lib" >"$library_seeds/records-254-and-tail.lib"
head -c $((255 * record)) "$build/starter-repeated.lib" >"$library_seeds/records-255.lib"
rm "$build/starter-repeated.lib"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for target in library project; do
  extra=()
  [ "$target" = library ] && extra=(-max_len=$((260 * record)) "$library_seeds")
  # The project fuzzer takes the fullest project's length itself and writes that project as a seed.
  [ "$target" = project ] && mkdir -p "$build/seeds-project" && extra=(-rovelan_full_seed="$build/seeds-project")
  fuzzer="$build/tools/fuzz/rovelan_fuzz_$target"
  regressions="tools/fuzz/regressions/$target"
  if compgen -G "$regressions/*" >/dev/null; then
    echo "== $target: regression inputs"
    "$fuzzer" "$regressions"/*
  fi
  echo "== $target: fuzzing for $seconds s"
  found="$build/corpus-$target"
  mkdir -p "$found"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crash-$target-" "${extra[@]}" "$found" "tools/fuzz/corpus/$target"
done
