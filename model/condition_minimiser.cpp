#include "model/condition_minimiser.h"

#include <algorithm>
#include <bit>

namespace {

int literalCount(const Product& p) { return std::popcount(static_cast<unsigned>(p.care)); }

// x1 as the most significant bit, so that products testing lower-numbered inputs sort first.
unsigned reversed(std::uint8_t v) {
    unsigned r = 0;
    for (int i = 0; i < kMaxConditionInputs; ++i) r = r << 1 | ((v >> i) & 1u);
    return r;
}

bool before(const Product& a, const Product& b) {
    if (literalCount(a) != literalCount(b)) return literalCount(a) < literalCount(b);
    if (a.care != b.care) return reversed(a.care) > reversed(b.care);
    return reversed(a.value) > reversed(b.value);  // a literal before its negation
}

// Every prime product of the set: merge products that differ in one cared-for input, as long as
// anything merges (Quine and McCluskey).
std::vector<Product> primeProducts(int inputCount, const CombinationSet& onSet) {
    const unsigned all = (1u << inputCount) - 1u;
    std::vector<Product> current;
    for (unsigned c = 0; c <= all; ++c)
        if (onSet[c]) current.push_back({static_cast<std::uint8_t>(all), static_cast<std::uint8_t>(c)});
    std::vector<Product> primes;
    while (!current.empty()) {
        std::vector<bool> merged(current.size(), false);
        std::vector<Product> next;
        for (std::size_t i = 0; i < current.size(); ++i)
            for (std::size_t j = i + 1; j < current.size(); ++j) {
                const Product& a = current[i];
                const Product& b = current[j];
                if (a.care != b.care) continue;
                const unsigned diff = static_cast<unsigned>(a.value ^ b.value);
                if (std::popcount(diff) != 1) continue;
                merged[i] = merged[j] = true;
                const Product m{static_cast<std::uint8_t>(a.care & ~diff), static_cast<std::uint8_t>(a.value & ~diff)};
                if (std::find(next.begin(), next.end(), m) == next.end()) next.push_back(m);
            }
        for (std::size_t i = 0; i < current.size(); ++i)
            if (!merged[i]) primes.push_back(current[i]);
        current = std::move(next);
    }
    return primes;
}

// Beyond this many primes left after the essential ones, the exact search could take long.
constexpr std::size_t kExactSearchLimit = 20;

}  // namespace

std::vector<Product> minimiseSumOfProducts(int inputCount, const CombinationSet& onSet) {
    inputCount = std::clamp(inputCount, 0, kMaxConditionInputs);
    const unsigned combinations = 1u << inputCount;
    std::vector<unsigned> minterms;
    for (unsigned c = 0; c < combinations; ++c)
        if (onSet[c]) minterms.push_back(c);
    if (minterms.empty()) return {};

    std::vector<Product> primes = primeProducts(inputCount, onSet);
    std::sort(primes.begin(), primes.end(), before);

    std::vector<Product> chosen;
    std::vector<bool> covered(minterms.size(), false);
    const auto take = [&](const Product& p) {
        chosen.push_back(p);
        for (std::size_t m = 0; m < minterms.size(); ++m)
            if (p.covers(minterms[m])) covered[m] = true;
    };
    // Essential primes: the only cover of some combination.
    for (std::size_t m = 0; m < minterms.size(); ++m) {
        const Product* only = nullptr;
        int count = 0;
        for (const Product& p : primes)
            if (p.covers(minterms[m])) {
                ++count;
                only = &p;
            }
        if (count == 1 && std::find(chosen.begin(), chosen.end(), *only) == chosen.end()) take(*only);
    }
    std::vector<unsigned> left;
    for (std::size_t m = 0; m < minterms.size(); ++m)
        if (!covered[m]) left.push_back(minterms[m]);
    std::vector<Product> candidates;
    for (const Product& p : primes)
        if (std::find(chosen.begin(), chosen.end(), p) == chosen.end() &&
            std::any_of(left.begin(), left.end(), [&](unsigned c) { return p.covers(c); }))
            candidates.push_back(p);

    if (!left.empty() && candidates.size() <= kExactSearchLimit) {
        // The fewest products, then the fewest literals, by trying every subset of the candidates.
        std::uint32_t best = 0;
        int bestProducts = 1 << 30, bestLiterals = 1 << 30;
        const std::uint32_t subsets = 1u << candidates.size();
        for (std::uint32_t s = 1; s < subsets; ++s) {
            const int products = std::popcount(s);
            if (products > bestProducts) continue;
            int literals = 0;
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (s >> i & 1u) literals += literalCount(candidates[i]);
            if (products == bestProducts && literals >= bestLiterals) continue;
            const bool coversAll = std::all_of(left.begin(), left.end(), [&](unsigned c) {
                for (std::size_t i = 0; i < candidates.size(); ++i)
                    if ((s >> i & 1u) && candidates[i].covers(c)) return true;
                return false;
            });
            if (!coversAll) continue;
            best = s;
            bestProducts = products;
            bestLiterals = literals;
        }
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (best >> i & 1u) chosen.push_back(candidates[i]);
    } else {
        // Greedy: the prime covering most of what is left, until nothing is.
        while (std::find(covered.begin(), covered.end(), false) != covered.end()) {
            const Product* bestPrime = nullptr;
            int bestGain = 0;
            for (const Product& p : candidates) {
                int gain = 0;
                for (std::size_t m = 0; m < minterms.size(); ++m)
                    if (!covered[m] && p.covers(minterms[m])) ++gain;
                if (gain > bestGain) {
                    bestGain = gain;
                    bestPrime = &p;
                }
            }
            take(*bestPrime);
        }
    }
    std::sort(chosen.begin(), chosen.end(), before);
    return chosen;
}

std::string sumOfProductsText(std::span<const Product> products, std::span<const int> numbers) {
    if (products.empty()) return "0";
    std::string text;
    for (const Product& p : products) {
        if (!text.empty()) text += " ∨ ";
        if (p.care == 0) {
            text += "1";
            continue;
        }
        bool first = true;
        for (std::size_t i = 0; i < numbers.size() && i < static_cast<std::size_t>(kMaxConditionInputs); ++i) {
            if (!(p.care >> i & 1u)) continue;
            if (!first) text += "·";
            first = false;
            if (!(p.value >> i & 1u)) text += "¬";
            text += "x" + std::to_string(numbers[i]);
        }
    }
    return text;
}

std::string combinationText(unsigned combination, std::span<const int> numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += "x" + std::to_string(numbers[i]) + "=" + ((combination >> i & 1u) ? "1" : "0");
    }
    return text;
}
