#include "model/condition_minimiser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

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

using Round = std::array<std::bitset<256>, 256>;  // the products of one round: [care][value]

// Merges the products of one care mask that differ in one cared-for input into `next`; those
// that merge with none are prime.
bool mergeCare(unsigned care, const std::bitset<256>& values, Round& next, std::vector<Product>& primes) {
    bool any = false;
    for (unsigned v = 0; v < 256; ++v) {
        if (!values[v]) continue;
        bool merged = false;
        for (unsigned bit = 1; bit < 256; bit <<= 1)
            if ((care & bit) != 0 && values[v ^ bit]) {
                next[care & ~bit].set(v & ~bit);
                merged = true;
            }
        if (!merged) primes.push_back({static_cast<std::uint8_t>(care), static_cast<std::uint8_t>(v)});
        any = any || merged;
    }
    return any;
}

// Every prime product of the set: merge products that differ in one cared-for input, as long as
// anything merges (Quine and McCluskey). A round's products are kept as one set of values per
// care mask, so finding a product's partner is a look-up.
std::vector<Product> primeProducts(int inputCount, const CombinationSet& onSet) {
    const auto all = static_cast<unsigned>((1u << inputCount) - 1u);
    auto current = std::make_unique<Round>();
    for (unsigned c = 0; c <= all; ++c)
        if (onSet[c]) (*current)[all].set(c);
    std::vector<Product> primes;
    for (bool any = true; any;) {
        auto next = std::make_unique<Round>();
        any = false;
        for (unsigned care = 0; care < 256; ++care)
            if ((*current)[care].any()) any = mergeCare(care, (*current)[care], *next, primes) || any;
        current = std::move(next);
    }
    return primes;
}

bool contains(const std::vector<Product>& products, const Product& p) {
    return std::find(products.begin(), products.end(), p) != products.end();
}

// The primes that alone cover some combination.
std::vector<Product> essentialPrimes(const std::vector<Product>& primes, const std::vector<unsigned>& minterms) {
    std::vector<Product> essential;
    for (unsigned m : minterms) {
        const auto covering = [&](const Product& p) { return p.covers(m); };
        const auto first = std::find_if(primes.begin(), primes.end(), covering);
        if (first != primes.end() && std::find_if(first + 1, primes.end(), covering) == primes.end() &&
            !contains(essential, *first))
            essential.push_back(*first);
    }
    return essential;
}

// Beyond this many candidates the exact search would take long; a greedy cover does then.
constexpr std::size_t kExactSearchLimit = 16;

bool subsetCovers(std::uint32_t subset, const std::vector<Product>& candidates, const std::vector<unsigned>& left) {
    return std::all_of(left.begin(), left.end(), [&](unsigned c) {
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if ((subset >> i & 1u) && candidates[i].covers(c)) return true;
        return false;
    });
}

// The fewest candidates, then the fewest literals, that cover `left`: every subset is tried.
std::vector<Product> exactCover(const std::vector<Product>& candidates, const std::vector<unsigned>& left) {
    std::uint32_t best = 0;
    int bestProducts = 1 << 30, bestLiterals = 1 << 30;
    const std::uint32_t subsets = 1u << candidates.size();
    for (std::uint32_t subset = 1; subset < subsets; ++subset) {
        const int products = std::popcount(subset);
        if (products > bestProducts) continue;
        int literals = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (subset >> i & 1u) literals += literalCount(candidates[i]);
        if ((products == bestProducts && literals >= bestLiterals) || !subsetCovers(subset, candidates, left)) continue;
        best = subset;
        bestProducts = products;
        bestLiterals = literals;
    }
    std::vector<Product> cover;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (best >> i & 1u) cover.push_back(candidates[i]);
    return cover;
}

// Again and again the candidate that covers most of what is left.
std::vector<Product> greedyCover(const std::vector<Product>& candidates, std::vector<unsigned> left) {
    std::vector<Product> cover;
    while (!left.empty()) {
        const auto gain = [&](const Product& p) {
            return std::count_if(left.begin(), left.end(), [&](unsigned c) { return p.covers(c); });
        };
        const Product best = *std::max_element(candidates.begin(), candidates.end(),
                                               [&](const Product& a, const Product& b) { return gain(a) < gain(b); });
        cover.push_back(best);
        std::erase_if(left, [&](unsigned c) { return best.covers(c); });
    }
    return cover;
}

}  // namespace

std::vector<Product> minimiseSumOfProducts(int inputCount, const CombinationSet& onSet) {
    inputCount = std::clamp(inputCount, 0, kMaxConditionInputs);
    std::vector<unsigned> minterms;
    for (unsigned c = 0; c < (1u << inputCount); ++c)
        if (onSet[c]) minterms.push_back(c);
    if (minterms.empty()) return {};

    std::vector<Product> primes = primeProducts(inputCount, onSet);
    std::sort(primes.begin(), primes.end(), before);
    std::vector<Product> chosen = essentialPrimes(primes, minterms);
    std::vector<unsigned> left;
    for (unsigned m : minterms)
        if (std::none_of(chosen.begin(), chosen.end(), [&](const Product& p) { return p.covers(m); }))
            left.push_back(m);
    std::vector<Product> candidates;
    for (const Product& p : primes)
        if (!contains(chosen, p) && std::any_of(left.begin(), left.end(), [&](unsigned c) { return p.covers(c); }))
            candidates.push_back(p);
    if (!left.empty()) {
        const std::vector<Product> rest =
            candidates.size() <= kExactSearchLimit ? exactCover(candidates, left) : greedyCover(candidates, left);
        chosen.insert(chosen.end(), rest.begin(), rest.end());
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
