#include "floor_dat.h"

#include "../editor/model/project.h"
#include "../level/io_error.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

struct Slant {
    int X, Z;
};

// Corner heights of the first ShapeTable entry with this slope id: A, B, C,
// D as the Corners' first four values (world units above the shape's base),
// copied out of the packed table.
std::array<int32_t, 4> SlopeCorners(int slopeId) {
    for (const ShapeEntry& entry : ShapeTable.Entries)
        if (entry.SlopeId == slopeId)
            return {entry.Corners[0], entry.Corners[1], entry.Corners[2], entry.Corners[3]};
    throw std::logic_error("no shape with slope id " + std::to_string(slopeId));
}

uint16_t Argument(Slant s) {
    return static_cast<uint16_t>(uint8_t(int8_t(s.X)) | uint16_t(uint8_t(int8_t(s.Z))) << 8);
}

std::string Hex(uint16_t word) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", unsigned(word));
    return text;
}

// The slope list that word `at` of floor.dat belongs to: "the list of floor
// slope 2 and ceiling slope 0 at word 3"; empty for a word of none.
std::string ListOfWord(std::size_t at) {
    for (int f = 0; f <= 8; ++f)
        for (int c = 0; c <= 8; ++c) {
            const std::size_t start = FloorDataIndexGrid[f][c];
            const std::size_t words = (f != 0 ? 2 : 0) + (c != 0 ? 2 : 0);
            if (start != 0 && at >= start && at < start + words)
                return ", in the list of floor slope " + std::to_string(f) + " and ceiling slope " +
                       std::to_string(c) + " at word " + std::to_string(start);
        }
    return "";
}

} // namespace

// The game measures y downward. A floor corner of height h above the base
// lies at -h, so with corner 00 = A, 10 = B, 01 = D the floor slants are
// x = y(A) - y(B) and z = y(A) - y(D).
uint16_t FloorSlantArgument(int slopeId) {
    const std::array<int32_t, 4> h = SlopeCorners(slopeId);
    return Argument(Slant{(h[1] - h[0]) / 256, (h[3] - h[0]) / 256});
}

// A ceiling corner hangs h below its base, at +h. The game reads the ceiling's
// z slant with the opposite sign of the floor's (a positive value rises toward
// -z), so its slants are x = y(A) - y(B) and z = y(D) - y(A).
uint16_t CeilingSlantArgument(int slopeId) {
    const std::array<int32_t, 4> h = SlopeCorners(slopeId);
    return Argument(Slant{(h[0] - h[1]) / 256, (h[3] - h[0]) / 256});
}

std::vector<uint16_t> FloorDatWords() {
    std::vector<uint16_t> words(FloorDatWordCount, 0);
    for (int f = 0; f <= 8; ++f)
        for (int c = 0; c <= 8; ++c) {
            std::size_t at = FloorDataIndexGrid[f][c];
            if (at == 0)
                continue; // a flat floor under a flat ceiling has no floor data
            // The games look for the floor slant first and the ceiling slant
            // right after it, comparing the whole setup word.
            if (f != 0) {
                words.at(at++) = FloorSlantFunction | (c == 0 ? LastEntryBit : 0);
                words.at(at++) = FloorSlantArgument(f);
            }
            if (c != 0) {
                words.at(at++) = CeilingSlantFunction | LastEntryBit;
                words.at(at++) = CeilingSlantArgument(c);
            }
        }
    return words;
}

void RefuseAlteredFloorDat(const uint16_t* words, std::size_t count, const std::string& path) {
    const std::vector<uint16_t> prepared = FloorDatWords();
    if (count != prepared.size())
        throw IoError("Floor data file " + path + " holds " + std::to_string(count) +
                      " words; the editor's prepared floor data has " +
                      std::to_string(prepared.size()));
    for (std::size_t at = 1; at < count; ++at)
        if (words[at] != prepared[at])
            throw IoError("Floor data file " + path + ": word " + std::to_string(at) + " is " +
                          Hex(words[at]) + " where the editor's prepared floor data has " +
                          Hex(prepared[at]) + ListOfWord(at));
}
