#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the loader fuzzers for a short while,
# and once more in the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p build
source tools/install_deps.sh
install_deps

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Both builds treat warnings as errors, one with g++ and one with clang, so the product stays
# warning-free with both compilers; nothing silences a warning by hand.
echo "== warning policy"
tools/check_warning_policy.sh
echo "== include rooms"
tools/check_include_rooms.sh
echo "== layout (clang-format)"
tools/check_format.sh
echo "== build (release with debug info, g++)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROVELAN_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
echo "== tests"
ctest --test-dir build/release --output-on-failure -j "$jobs" | tee build/release-ctest.log
echo "== clang-tidy over the product's sources"
tools/check_tidy.sh build/release "$jobs"

echo "== build (address and undefined-behaviour sanitizers, clang)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DROVELAN_SANITIZE=ON -DROVELAN_BENCHMARKS=OFF \
  -DROVELAN_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/asan -j "$jobs"
echo "== tests under the sanitizers"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" | tee build/asan-ctest.log

if [ -x tools/fuzz/run_fuzzers.sh ]; then
  echo "== fuzzers"
  tools/fuzz/run_fuzzers.sh
fi

echo "== Debian package: built, unpacked into a scratch root, installed program started"
packaging/check_package.sh build/release

# Windows: cross-built with a Qt of its own (cached outside the repository after the first run),
# every test under Wine, the installer checked in a fresh Wine prefix.
echo "== Windows"
packaging/windows/build.sh --test

# One closing line over the three test runs.
summary() { sed -n 's/.* \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p' "$1" | tail -n 1; }
read -r failed_release total_release <<<"$(summary build/release-ctest.log)"
read -r failed_asan total_asan <<<"$(summary build/asan-ctest.log)"
read -r failed_windows total_windows <<<"$(summary build/windows-ctest.log)"
failed=$((failed_release + failed_asan + failed_windows))
echo "tests: $((total_release + total_asan + total_windows - failed)) passed, $failed failed"
