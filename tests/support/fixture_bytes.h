#pragma once

// Little-endian bytes assembled by hand, one field at a time, for fixtures
// that are built independently of the readers and writers under test.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Little-endian bytes appended one field at a time.
struct FixtureBytes {
    std::vector<uint8_t> Bytes;

    FixtureBytes& U8(uint8_t v);
    FixtureBytes& U16(uint16_t v);
    FixtureBytes& I16(int16_t v);
    FixtureBytes& U32(uint32_t v);
    FixtureBytes& I32(int32_t v);
    FixtureBytes& Text(const std::string& s); // the characters, no length byte
    // A fixed-capacity string: the length byte, the characters, zeros up to
    // the capacity.
    FixtureBytes& Str(const std::string& s, std::size_t capacity);
    FixtureBytes& Zeros(std::size_t count);
    // `count` records of `size` bytes, each filled with its own byte: seed,
    // seed + 1, ... so records are told apart.
    FixtureBytes& Records(std::size_t count, std::size_t size, uint8_t seed);
    FixtureBytes& Append(const std::vector<uint8_t>& more);
};
