#!/usr/bin/env bash
# The build has one warning policy: the top CMakeLists.txt sets the warning flags (-Wall -Wextra
# -Wshadow -Wconversion, and -Werror with ROVELAN_WERROR, which test.sh turns on) for every
# target, and nothing else changes them. A warning is fixed where it arises, never silenced by hand: no source file
# switches a diagnostic off, no other CMake file sets compile options or -Wno- flags (the top one
# leaves out clang's sign conversions, which g++'s -Wconversion leaves out too).
set -euo pipefail
cd "$(dirname "$0")/.."

found=0
report() {
  echo "warning policy: $1" >&2
  found=1
}

silenced=$(grep -rnE --include='*.cpp' --include='*.h' --include='*.hpp' --exclude-dir=build --exclude-dir=.git \
  '^[[:space:]]*#[[:space:]]*pragma[[:space:]]+((GCC|clang)[[:space:]]+diagnostic|warning)' . || true)
[ -z "$silenced" ] || report "a source file silences warnings by hand:
$silenced"

flags=$(grep -rnE --include='CMakeLists.txt' --include='*.cmake' --exclude-dir=build --exclude-dir=.git \
  '(add_compile_options|target_compile_options|COMPILE_OPTIONS|COMPILE_FLAGS|CMAKE_CXX_FLAGS)' . |
  grep -v '^\./CMakeLists\.txt:' || true)
[ -z "$flags" ] || report "compile options set outside the top CMakeLists.txt:
$flags"

nowarn=$(grep -rnE --include='CMakeLists.txt' --include='*.cmake' --include='*.sh' --exclude-dir=build --exclude-dir=.git \
  -e '-Wno-' . | grep -v '^\./tools/check_warning_policy\.sh:' |
  grep -v '^\./CMakeLists\.txt:[0-9]*:  add_compile_options(-Wno-sign-conversion)$' || true)
[ -z "$nowarn" ] || report "a warning is switched off:
$nowarn"

exit "$found"
