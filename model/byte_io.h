#pragma once
// Little-endian field-by-field access to record images. Every file format of the
// program (library records, project files) goes through these two classes, so that
// the in-memory structs never depend on compiler padding or host byte order.
//
// Both classes take the same field(...) calls, so a record's layout is one function template
// listing its members in file order, instantiated with a writer (on a const record) and with
// a reader: the two directions cannot drift apart.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void i8(std::int8_t v) { u8(static_cast<std::uint8_t>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    template <std::size_t N>
    void raw(const std::array<std::uint8_t, N>& a) {
        bytes_.insert(bytes_.end(), a.begin(), a.end());
    }
    void raw(std::span<const std::uint8_t> s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }

    void field(std::uint8_t v) { u8(v); }
    void field(std::int8_t v) { i8(v); }
    void field(std::uint16_t v) { u16(v); }
    void field(std::int16_t v) { i16(v); }
    template <std::size_t N>
    void field(const std::array<std::uint8_t, N>& a) {
        raw(a);
    }
    template <std::size_t N>
    void field(const std::array<std::int16_t, N>& a) {
        for (std::int16_t v : a) i16(v);
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads from a span; reading past the end yields zeros and clears ok(), so callers
// check the length up front and treat ok() as an assertion of that check.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t u8() {
        if (pos_ >= data_.size()) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::uint16_t u16() {
        std::uint16_t lo = u8();
        std::uint16_t hi = u8();
        return static_cast<std::uint16_t>(lo | (hi << 8));
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    // One bounds check for the whole field: record decoding is mostly fixed-size fields.
    template <std::size_t N>
    void raw(std::array<std::uint8_t, N>& a) {
        if (remaining() < N) {
            for (auto& b : a) b = u8();
            return;
        }
        std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(pos_), N, a.begin());
        pos_ += N;
    }

    void field(std::uint8_t& v) { v = u8(); }
    void field(std::int8_t& v) { v = i8(); }
    void field(std::uint16_t& v) { v = u16(); }
    void field(std::int16_t& v) { v = i16(); }
    template <std::size_t N>
    void field(std::array<std::uint8_t, N>& a) {
        raw(a);
    }
    template <std::size_t N>
    void field(std::array<std::int16_t, N>& a) {
        for (std::int16_t& v : a) v = i16();
    }

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
    bool ok() const { return ok_; }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};
