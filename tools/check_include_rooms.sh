#!/usr/bin/env bash
# Each folder ("room") of the tree says which rooms its sources may include; this is the one
# place that says it. Dependencies point one way: the Qt-free core includes only itself, the
# views never include each other, nothing but the start-up includes the window, and nothing
# outside tests/ includes tests/. Usage: check_include_rooms.sh [tree], the repository by default.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# room: the rooms its files may include (a room always includes itself). The longest room
# that holds a file is its room; tests/ may include anything and is not checked.
declare -A allowed=(
  [model]=""
  [translations]="model"
  [platform]="model translations"
  [editor]="model platform translations"
  [datapath]="model platform translations"
  [diagrams]="model platform translations"
  [graph]="model platform translations"
  [library_editor]="model platform translations editor"
  [app]="model platform translations editor datapath diagrams graph library_editor"
  [tools]="model translations editor platform graph"
  [testkit]="model"
  # The benchmarks are no part of the product: they link the support library, and the
  # window's benchmark drives the window itself.
  [tools/bench]="model translations tools testkit"
  [tools/gui_bench]="model translations tools testkit platform editor datapath diagrams graph app"
)
# The main window is included by its own source, the start-up, the tests and its benchmark;
# everything else reaches it through the narrow parts of app/window_parts.h.
window_includers='^(app/tform1\.cpp|app/main\.cpp|tests/.*|tools/gui_bench/.*)$'

found=0
report() {
  echo "include rooms: $1" >&2
  found=1
}

room_of() {
  local file=$1 best=""
  for room in "${!allowed[@]}"; do
    if [[ $file == "$room"/* && ${#room} -gt ${#best} ]]; then best=$room; fi
  done
  echo "$best"
}

while IFS= read -r -d '' file; do
  file=${file#./}
  room=$(room_of "$file")
  [ -n "$room" ] || continue
  while IFS= read -r line; do
    [[ $line =~ \"([^\"]+)\" ]] || continue
    included=${BASH_REMATCH[1]}
    target=${included%%/*}
    [ "$target" != "$included" ] || continue  # a file beside it, or a generated header
    if [ "$included" = "app/tform1.h" ] && ! [[ $file =~ $window_includers ]]; then
      report "$file includes the main window; give it a part of app/window_parts.h"
    fi
    [ "$target" = "${room%%/*}" ] && continue
    case " ${allowed[$room]} " in
      *" $target "*) ;;
      *) report "$file (room $room) includes $included" ;;
    esac
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find . \( -name build -o -name .git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

exit "$found"
