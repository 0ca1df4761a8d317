#pragma once
// Short sums of products over at most eight inputs, for the conditions written on the edges of
// the automaton's graph: the combinations under which an edge is taken become the fewest
// products, each with the fewest literals, that cover exactly those combinations.
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int kMaxConditionInputs = 8;
using CombinationSet = std::bitset<1u << kMaxConditionInputs>;  // bit c: combination c is in the set

// One product: the inputs whose bit is set in `care` take part, as in `value` (1: the input,
// 0: its negation). A product that cares for nothing is the constant 1.
struct Product {
    std::uint8_t care = 0;
    std::uint8_t value = 0;

    bool covers(unsigned combination) const { return ((combination ^ value) & care) == 0; }
    bool operator==(const Product&) const = default;
};

// The products, in a fixed order (fewer literals first, then by the inputs they test), whose sum
// is 1 exactly on `onSet` among the 2^inputCount combinations; empty when the set is empty.
// The cover is a smallest one where the choice among prime products is small enough to search,
// a greedy one beyond that.
std::vector<Product> minimiseSumOfProducts(int inputCount, const CombinationSet& onSet);

// "x1·¬x3 ∨ x2", with input i named x<numbers[i]>; "1" for the constant 1, "0" for no product.
std::string sumOfProductsText(std::span<const Product> products, std::span<const int> numbers);
// One combination of the inputs as "x1=1 x3=0".
std::string combinationText(unsigned combination, std::span<const int> numbers);
