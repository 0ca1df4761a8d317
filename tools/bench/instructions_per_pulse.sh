#!/bin/bash
# Instructions per clock pulse inside Machine::clock, counted by callgrind, for the engine
# benchmarks named (by default B1, B1 with 128 traces and B2). Steadier than timings on a busy
# machine, and the annotated profile (callgrind_annotate FILE) shows what each part costs.
#   tools/bench/instructions_per_pulse.sh [BUILD_DIR] [BENCHMARK...]
set -eu  # no pipefail: grep -m1 stops reading the annotation early
build=${1:-build/release}
shift || true
benchmarks=("$@")
[ ${#benchmarks[@]} -eq 0 ] && benchmarks=(B1_JohnsonRing_Engine B1_JohnsonRing128Traces_Engine B2_RippleCounter_Engine)
command -v valgrind > /dev/null || { echo "valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }
bench="$build/tools/bench/rovelan_engine_bench"
[ -x "$bench" ] || { echo "$bench not built" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for b in "${benchmarks[@]}"; do
    valgrind --tool=callgrind --toggle-collect='Machine::clock*' --callgrind-out-file="$out/$b" \
        "$bench" --benchmark_filter="^$b\$" --benchmark_min_time=0.02 > /dev/null 2>&1
    total=$(callgrind_annotate "$out/$b" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
    # Every pulse runs one datapath step: its call count is the number of pulses.
    pulses=$(callgrind_annotate --tree=calling "$out/$b" | grep -m1 -oE 'runDatapathStep[^(]*\([^)]*\) \([0-9,]+x\)' |
             grep -oE '\([0-9,]+x\)' | tr -d ',()x')
    echo "$b: $((total / pulses)) instructions a pulse ($pulses pulses)"
done
