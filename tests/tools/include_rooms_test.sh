#!/usr/bin/env bash
# The include check on a small tree of its own: a clean tree passes, and each planted forbidden
# include makes it fail and name the file.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() {  # file, include
  mkdir -p "$tree/$(dirname "$1")"
  echo "#include \"$2\"" >>"$tree/$1"
}
reset_tree() {
  rm -rf "${tree:?}"/*
  plant model/run.h model/machine.h
  plant editor/view.cpp platform/canvas.h
  plant app/continuous_run.cpp app/window_parts.h
  plant app/main.cpp app/tform1.h
  plant tests/app/window_test.cpp app/tform1.h
  plant tools/bench/engine_bench.cpp testkit/reference_engine.h
}

failures=0
reset_tree
if ! "$check" "$tree" 2>/dev/null; then
  echo "FAIL: a clean tree is refused"
  failures=1
fi

# file | include it must not have
cases=(
  "model/engine.cpp|platform/canvas.h"
  "model/run.h|app/tform1.h"
  "datapath/datapath_view.cpp|diagrams/diagram_view.h"
  "editor/schematic.cpp|app/window_parts.h"
  "app/document_session.cpp|app/tform1.h"
  "tools/runner/run.cpp|tests/support/temp_dir.h"
  "tools/bench/engine_bench.cpp|tests/model/engine_bench.h"
  "testkit/reference_engine.cpp|platform/canvas.h"
)
for c in "${cases[@]}"; do
  file=${c%%|*}
  include=${c#*|}
  reset_tree
  plant "$file" "$include"
  if message=$("$check" "$tree" 2>&1); then
    echo "FAIL: $file including $include passes"
    failures=1
  elif [[ $message != *"$file"* ]]; then
    echo "FAIL: $file including $include is refused without naming the file: $message"
    failures=1
  fi
done
exit "$failures"
