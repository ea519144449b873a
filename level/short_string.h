#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// A fixed-capacity string as the files store it: a length byte followed by N
// character bytes. Bytes after the length are not significant but are kept, so
// a record round-trips byte for byte.
#pragma pack(push, 1)
template <std::size_t N> struct ShortString {
    static_assert(N <= 255, "the length is one byte");
    uint8_t Length;
    char Chars[N];
};
#pragma pack(pop)

template <std::size_t N> std::string ToStdString(const ShortString<N>& s) {
    return std::string(s.Chars, std::min<std::size_t>(s.Length, N));
}

// Stores text cut to the capacity; the bytes after the new length keep what
// they held.
template <std::size_t N> void SetShortString(ShortString<N>& s, const std::string& text) {
    const std::size_t n = std::min(text.size(), N);
    std::memcpy(s.Chars, text.data(), n);
    s.Length = static_cast<uint8_t>(n);
}
