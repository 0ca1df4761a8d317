#pragma once
// A zero-terminated text inside a fixed-width record field. The bytes are kept as they
// are (Windows-1251, see cp1251.h), including whatever lies behind the terminator, so a
// record read from a file is written back byte for byte.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
struct FixedText {
    static_assert(N >= 1);
    static constexpr std::size_t capacity = N - 1;  // characters before the terminator

    std::array<std::uint8_t, N> bytes{};

    // The text up to the first zero; all N bytes when the field holds no terminator.
    std::string str() const {
        auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        return std::string(bytes.begin(), end);
    }
    std::size_t length() const {
        return static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), std::uint8_t{0}) - bytes.begin());
    }
    bool empty() const { return bytes[0] == 0; }

    // Copies at most `capacity` bytes and a terminating zero, like strcpy into the field:
    // bytes behind the terminator stay as they were.
    void assign(std::string_view text) {
        std::size_t n = std::min(text.size(), capacity);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(text[i]);
        bytes[n] = 0;
    }

    // Byte-exact, case-sensitive comparison of the texts (not of the bytes behind them).
    bool textEquals(std::string_view text) const { return str() == text; }
    template <std::size_t M>
    bool textEquals(const FixedText<M>& other) const {
        return str() == other.str();
    }

    bool operator==(const FixedText&) const = default;
};
