#pragma once
// Helpers for the record layout tests: a patterned byte image, a little-endian field at an
// offset, and a read-then-write round trip that must give the same bytes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/byte_io.h"

// A buffer in which neighbouring bytes differ and no byte is zero for long stretches, so a
// shifted or swapped field shows.
inline std::vector<std::uint8_t> patternedImage(std::size_t n) {
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11 + i / 256);
    return b;
}

inline std::int16_t i16At(const std::vector<std::uint8_t>& b, std::size_t off) {
    return static_cast<std::int16_t>(b[off] | (b[off + 1] << 8));
}

template <typename Record, typename Read, typename Write>
Record roundTrip(const std::vector<std::uint8_t>& bytes, Read read, Write write) {
    ByteReader in(bytes);
    Record r = read(in);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.position(), bytes.size());
    ByteWriter out;
    write(out, r);
    EXPECT_EQ(out.bytes(), bytes);
    return r;
}
