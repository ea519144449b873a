#pragma once

// The prepared floor data that every build starts from (floor.dat beside the
// editor): for every floor slope, ceiling slope and pair of them a sector can
// have, the game's slant entries at the position FloorDataIndexGrid gives.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Words 0..288: the largest position of FloorDataIndexGrid (285) and its four
// words.
constexpr std::size_t FloorDatWordCount = 289;

// Floor-data setup words: function 2 is a floor slant, 3 a ceiling slant;
// bit 15 marks the last entry of a sector's list.
constexpr uint16_t FloorSlantFunction = 0x0002;
constexpr uint16_t CeilingSlantFunction = 0x0003;
constexpr uint16_t LastEntryBit = 0x8000;

// The slant argument of a floor or ceiling of the ShapeTable's slope id
// (1..8): x slant in the low byte, z slant in the high byte, both signed, in
// units of 256 world units of rise over one sector.
uint16_t FloorSlantArgument(int slopeId);
uint16_t CeilingSlantArgument(int slopeId);

// The 289 words of floor.dat, little-endian on disk. Word 0 stays 0: the
// build overwrites it with its own word count.
std::vector<uint16_t> FloorDatWords();

// Raises IoError naming the file and the first word that differs when the
// `count` words read from floor.dat at `path` are not FloorDatWords (word 0,
// the placeholder the build overwrites, aside): a changed word would give a
// sector a slope other than its mesh's.
void RefuseAlteredFloorDat(const uint16_t* words, std::size_t count, const std::string& path);
