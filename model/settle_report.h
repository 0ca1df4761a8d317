#pragma once
// What a command's settles came to, and how long a settle may try.
#include <cstdint>
#include <vector>

// No circuit of 256 elements that settles needs anywhere near this many iterations.
constexpr int kSettleIterationLimit = 10000;

// A settle that hits the limit stops there; the elements whose state was still changing in its
// last iterations are named so the user can find them.
struct SettleReport {
    bool settled = true;
    std::vector<std::int16_t> unstableElements;  // element indices, ascending, no repeats

    void merge(const SettleReport& other);
    bool operator==(const SettleReport&) const = default;
};
