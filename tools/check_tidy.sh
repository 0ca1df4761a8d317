#!/usr/bin/env bash
# clang-tidy over the product's own sources (not tests, not generated files), with the checks of
# .clang-tidy, every finding an error. Takes the compile commands of a configured build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
jobs=${2:-$(nproc)}
[ -f "$build/compile_commands.json" ] || { echo "check_tidy: no $build/compile_commands.json" >&2; exit 2; }
python3 - "$build/compile_commands.json" "$PWD" <<'PY' > "$build/tidy_files.txt"
import json, re, sys
root = sys.argv[2]
product = re.compile(re.escape(root) + r'/(app|model|graph|platform|editor|datapath|diagrams|library_editor|translations|tools)/.*\.cpp$')
files = sorted({e['file'] for e in json.load(open(sys.argv[1])) if product.match(e['file']) and '_autogen' not in e['file']})
print('\n'.join(files))
PY
log="$build/tidy.log"
if ! xargs -P "$jobs" -n 2 clang-tidy -p "$build" --quiet < "$build/tidy_files.txt" > "$log" 2>&1; then
  grep -E '(warning|error):' "$log" | sort -u >&2
  echo "check_tidy: clang-tidy found the problems above" >&2
  exit 1
fi
echo "clang-tidy: $(wc -l < "$build/tidy_files.txt") files clean"
