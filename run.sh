#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in its working folder ./work,
# which holds the element library elements.lib. The starter library is copied there only
# when the folder has none: a library the teacher has edited is never overwritten.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_deps.sh
install_deps

echo "== build (release with debug info)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"

# The starter library built from library/ at build time.
starter_library() {
  local candidate
  for candidate in build/release/library/elements.lib build/release/tools/elements.lib; do
    [ -f "$candidate" ] && { echo "$candidate"; return; }
  done
  find build/release -name elements.lib -not -path '*/tests/*' -not -path '*/Testing/*' 2>/dev/null | head -n 1
}

mkdir -p work
if [ ! -e work/elements.lib ]; then
  starter=$(starter_library)
  if [ -n "$starter" ]; then
    cp "$starter" work/elements.lib
    echo "== starter library copied to work/elements.lib"
  else
    echo "== no starter library built: the program starts with the two built-in generators only"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. On a machine without one: xvfb-run -a ./run.sh" >&2
  exit 1
fi

cd work
exec ../build/release/app/rovelan
