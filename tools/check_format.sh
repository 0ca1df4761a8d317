#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; a file that is not fails the run.
# To mend: clang-format -i FILE (or the whole tree: git ls-files '*.cpp' '*.h' | xargs clang-format -i).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
