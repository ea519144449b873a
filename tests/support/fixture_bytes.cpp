/*
 * Appends fields to one growing byte vector, low byte first. Each method returns the object
 * itself, so calls chain in file order.
 */
#include "fixture_bytes.h"

FixtureBytes& FixtureBytes::U8(uint8_t v) {
    Bytes.push_back(v);
    return *this;
}

FixtureBytes& FixtureBytes::U16(uint16_t v) {
    Bytes.push_back(uint8_t(v));
    Bytes.push_back(uint8_t(v >> 8));
    return *this;
}

// The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
FixtureBytes& FixtureBytes::I16(int16_t v) {
    return U16(uint16_t(v));
}

FixtureBytes& FixtureBytes::U32(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        Bytes.push_back(uint8_t(v >> shift));
    return *this;
}

FixtureBytes& FixtureBytes::I32(int32_t v) {
    return U32(uint32_t(v));
}

FixtureBytes& FixtureBytes::Text(const std::string& s) {
    Bytes.insert(Bytes.end(), s.begin(), s.end());
    return *this;
}

FixtureBytes& FixtureBytes::Str(const std::string& s, std::size_t capacity) {
    U8(uint8_t(s.size()));
    Text(s);
    // The string must fit the capacity, as this difference is unsigned.
    return Zeros(capacity - s.size());
}

FixtureBytes& FixtureBytes::Zeros(std::size_t count) {
    Bytes.insert(Bytes.end(), count, 0);
    return *this;
}

// The fill byte wraps past 255: seed 250 with 8 records ends in 0 and 1.
FixtureBytes& FixtureBytes::Records(std::size_t count, std::size_t size, uint8_t seed) {
    for (std::size_t i = 0; i < count; ++i)
        Bytes.insert(Bytes.end(), size, uint8_t(seed + i));
    return *this;
}

FixtureBytes& FixtureBytes::Append(const std::vector<uint8_t>& more) {
    Bytes.insert(Bytes.end(), more.begin(), more.end());
    return *this;
}
