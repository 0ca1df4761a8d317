#!/usr/bin/env python3
"""The engine against two compiled simulators on the same circuits, in one run.

B1: a Johnson ring of N D flip-flops on one clock. B2: a ripple counter of N T flip-flops, each
clocked by the previous stage's inverted output. Both are written out as Verilog, built with
Verilator (to C++) and Icarus Verilog, run, and their final states checked against the closed
forms (B1 after K pulses: the Johnson code of K mod 2N; B2: K mod 2^N). The engine's rates come
from rovelan_engine_bench on the same circuits. The rounds interleave ours and theirs so that a
busy machine weighs on all alike; the medians and their ratios are printed at the end.

    tools/bench/peer_bench.py [--build build/release] [--rounds 3] [--stages 254]

Installs the Debian packages verilator and iverilog through apt-get when they are missing.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def install_peers():
    missing = [p for p, tool in (("verilator", "verilator"), ("iverilog", "iverilog")) if not shutil.which(tool)]
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", *missing], check=True)


# Both circuits are written as ours are built: one flip-flop instance per stage, wired by
# nets. The outputs start at 0 by their declaration, which (as SystemVerilog has it) makes no
# edge at the start.
def johnson_verilog(n):
    return f"""module dff(input c, input d, output reg q = 0);
  always @(posedge c) q <= d;
endmodule
module b1(input clk, output [{n - 1}:0] q);
  wire [{n - 1}:0] d = {{q[{n - 2}:0], ~q[{n - 1}]}};
  genvar i;
  generate for (i = 0; i < {n}; i = i + 1) begin : stage
    dff f(.c(clk), .d(d[i]), .q(q[i]));
  end endgenerate
endmodule
"""


def ripple_verilog(n):
    # Stage i toggles as stage i-1's inverted output rises, that is as its output falls.
    return f"""module tff_rise(input c, output reg q = 0);
  always @(posedge c) q <= ~q;
endmodule
module tff_fall(input c, output reg q = 0);
  always @(negedge c) q <= ~q;
endmodule
module b2(input clk, output [{n - 1}:0] q);
  tff_rise first(.c(clk), .q(q[0]));
  genvar i;
  generate for (i = 1; i < {n}; i = i + 1) begin : stage
    tff_fall f(.c(q[i - 1]), .q(q[i]));
  end endgenerate
endmodule
"""


def verilator_main(top, n):
    words = (n + 31) // 32
    return f"""#include <chrono>
#include <cstdio>
#include <cstdlib>
#include "V{top}.h"
#include "verilated.h"
int main(int argc, char** argv) {{
    const long long pulses = std::atoll(argv[1]);
    VerilatedContext context;
    V{top} top{{&context}};
    top.clk = 0;
    top.eval();
    const auto start = std::chrono::steady_clock::now();
    for (long long i = 0; i < pulses; ++i) {{
        top.clk = 1;
        top.eval();
        top.clk = 0;
        top.eval();
    }}
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.6f ", took.count());
    for (int w = {words - 1}; w >= 0; --w) std::printf("%08x", static_cast<unsigned>(top.q[w]));
    std::printf("\\n");
    return 0;
}}
"""


def icarus_bench(top, n, pulses):
    return f"""module bench;
  reg clk = 0;
  wire [{n - 1}:0] q;
  {top} dut(.clk(clk), .q(q));
  initial begin
    repeat ({pulses}) begin #1 clk = 1; #1 clk = 0; end
    #1 $display("%h", q);
    $finish;
  end
endmodule
"""


def expected(circuit, n, pulses):
    if circuit == "B2":
        return pulses % (1 << n)
    k = pulses % (2 * n)
    ones = (1 << n) - 1
    return (1 << k) - 1 if k <= n else ones ^ ((1 << (k - n)) - 1)


class Peers:
    def __init__(self, n, work):
        self.n = n
        self.work = work
        self.verilator = {}
        self.icarus = {}
        for circuit, top, text in (("B1", "b1", johnson_verilog(n)), ("B2", "b2", ripple_verilog(n))):
            src = os.path.join(work, top + ".v")
            with open(src, "w") as f:
                f.write(text)
            main = os.path.join(work, top + "_main.cpp")
            with open(main, "w") as f:
                f.write(verilator_main(top, n))
            out = os.path.join(work, "obj_" + top)
            subprocess.run(["verilator", "--cc", "--exe", "--build", "-O3", "-Wno-fatal", "--Mdir", out,
                            # a ripple through N stages takes N rounds of its scheduler
                            "--converge-limit", str(4 * n + 100),
                            "-CFLAGS", "-O2", "--top-module", top, src, main, "-o", top],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.verilator[circuit] = os.path.join(out, top)
            bench = os.path.join(work, top + "_bench.v")
            self.icarus[circuit] = (src, bench, os.path.join(work, top + ".vvp"), top)

    def run_verilator(self, circuit, pulses):
        out = subprocess.run([self.verilator[circuit], str(pulses)], check=True, capture_output=True, text=True)
        seconds, state = out.stdout.split()
        self.check("Verilator", circuit, pulses, int(state, 16))
        return pulses / float(seconds)

    def run_icarus(self, circuit, pulses):
        src, bench, vvp, top = self.icarus[circuit]
        with open(bench, "w") as f:
            f.write(icarus_bench(top, self.n, pulses))
        subprocess.run(["iverilog", "-g2012", "-o", vvp, "-s", "bench", src, bench], check=True)
        start = time.perf_counter()
        out = subprocess.run(["vvp", "-n", vvp], check=True, capture_output=True, text=True)
        seconds = time.perf_counter() - start
        self.check("Icarus", circuit, pulses, int(out.stdout.split()[0], 16))
        return pulses / seconds

    def check(self, peer, circuit, pulses, state):
        want = expected(circuit, self.n, pulses)
        if state != want:
            sys.exit(f"{peer} {circuit}: after {pulses} pulses the state is {state:x}, not {want:x}")


def ours(bench, names):
    """The engine's rates (pulses/s) for the named benchmarks, in one run of the bench."""
    pattern = "^(" + "|".join(names) + ")$"
    with tempfile.NamedTemporaryFile(suffix=".json") as result:
        subprocess.run([bench, "--benchmark_filter=" + pattern, "--benchmark_min_time=0.5",
                        "--benchmark_out=" + result.name, "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL)
        data = json.load(result)
    rates = {b["name"]: b["pulses/s"] for b in data["benchmarks"]}
    missing = [n for n in names if n not in rates]
    if missing:
        sys.exit("rovelan_engine_bench did not report " + ", ".join(missing))
    return rates


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--stages", type=int, default=254, help="65..254 (the engine's circuits have 254)")
    args = parser.parse_args()
    if not 65 <= args.stages <= 254:
        sys.exit("--stages: 65..254")
    bench = os.path.join(args.build, "tools", "bench", "rovelan_engine_bench")
    if not os.path.exists(bench):
        subprocess.run(["cmake", "--build", args.build, "--target", "rovelan_engine_bench"], check=True)
    install_peers()

    engine_names = {"B1": "B1_JohnsonRing_Engine", "B2": "B2_RippleCounter_Engine",
                    "B1+128": "B1_JohnsonRing128Traces_Engine"}
    samples = {key: [] for key in ("ours B1", "ours B2", "ours B1+128", "Verilator B1", "Verilator B2",
                                   "Icarus B1", "Icarus B2")}
    with tempfile.TemporaryDirectory(prefix="rovelan_peers_") as work:
        peers = Peers(args.stages, work)
        for r in range(args.rounds):
            rates = ours(bench, list(engine_names.values()))
            for key, name in engine_names.items():
                samples["ours " + key].append(rates[name])
            for circuit, pulses in (("B1", 2_000_000), ("B2", 2_000_000)):
                samples["Verilator " + circuit].append(peers.run_verilator(circuit, pulses))
            for circuit, pulses in (("B1", 20_000), ("B2", 4_000)):
                samples["Icarus " + circuit].append(peers.run_icarus(circuit, pulses))
            print(f"round {r + 1}/{args.rounds}: " + ", ".join(f"{k} {v[-1]:,.0f}" for k, v in samples.items()),
                  flush=True)

    median = {k: statistics.median(v) for k, v in samples.items()}
    print(f"\nmedians of {args.rounds} rounds, {args.stages} stages (pulses/s):")
    for key, value in median.items():
        print(f"  {key:14} {value:14,.0f}")
    print("same-run ratios:")
    for circuit in ("B1", "B2"):
        for peer in ("Verilator", "Icarus"):
            print(f"  {circuit} ours ÷ {peer:9} {median['ours ' + circuit] / median[peer + ' ' + circuit]:8.2f}")
    print(f"  B1 with 128 traces ÷ without {median['ours B1+128'] / median['ours B1']:8.2f}")


if __name__ == "__main__":
    main()
