/*
 * Writes the header first, with one variable per trace, then the starting levels, then only the
 * changes between neighbouring samples. The codes are collected in trace order while the variables
 * are declared, and the later parts look them up by the same trace number.
 */
#include "model/vcd_writer.h"

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "model/cp1251.h"
#include "model/project_tables.h"
#include "model/trace_label.h"

namespace {

// Short identifier codes from the printable ASCII range '!'..'~', more characters after 94.
std::string identifierCode(int index) {
    // The lowest digit comes first, and the decrement in the loop condition keeps longer codes
    // distinct from shorter ones: 0 gives "!", 93 gives "~", 94 gives "!!".
    std::string code;
    do {
        code += static_cast<char>('!' + index % 94);
        index /= 94;
    } while (index-- > 0);
    return code;
}

bool isVcdSyntax(unsigned char c) {
    return c <= ' ' || c == 0x7F || std::string_view("[]:.$#,\\").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string vcdReferenceName(const std::string& labelCp1251) {
    std::string name = cp1251ToUtf8(labelCp1251);
    // Working byte by byte is sound in UTF-8: bytes of a multi-byte character are 0x80 or above
    // and never match, provided they are compared as unsigned.
    for (char& c : name)
        if (isVcdSyntax(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string writeVcd(const ProjectState& state) {
    const std::span<const DiagramTrace> traced = traces(state);
    const int traceCount = static_cast<int>(traced.size());
    const int samples = usedSampleCount(state);

    std::string out;
    out += "$version rovelan $end\n";
    out += "$timescale 1ns $end\n";
    out += "$scope module rovelan $end\n";
    std::set<std::string> used;
    std::vector<std::string> codes;
    for (int t = 0; t < traceCount; ++t) {
        std::string name = vcdReferenceName(traceLabel(state, traced[t]));
        if (name.empty()) name = "trace" + std::to_string(t + 1);
        // The same signal may be traced twice; a viewer needs distinct names.
        const std::string base = name;
        // The number is always added to the base name, so three traces labelled C1 become C1, C1_2
        // and C1_3.
        for (int n = 2; used.count(name) != 0; ++n) name = base + "_" + std::to_string(n);
        used.insert(name);
        codes.push_back(identifierCode(t));
        out += "$var wire 1 " + codes.back() + " " + name + " $end\n";
    }
    out += "$upscope $end\n";
    out += "$enddefinitions $end\n";

    auto level = [&](int t, int j) { return traceSample(state, t, j) != 0 ? '1' : '0'; };
    out += "#0\n$dumpvars\n";
    // With no samples, each variable starts as "x" and no time after #0 is written.
    for (int t = 0; t < traceCount; ++t)
        out += (samples > 0 ? std::string(1, level(t, 0)) : std::string("x")) + codes[t] + "\n";
    out += "$end\n";
    for (int j = 1; j < samples; ++j) {
        std::string changes;
        // A time with no change is left out: levels 0, 0, 1 write nothing for #1 and one line
        // under #2.
        for (int t = 0; t < traceCount; ++t)
            if (level(t, j) != level(t, j - 1)) changes += std::string(1, level(t, j)) + codes[t] + "\n";
        if (!changes.empty()) out += "#" + std::to_string(j) + "\n" + changes;
    }
    if (samples > 0) out += "#" + std::to_string(samples) + "\n";
    return out;
}
