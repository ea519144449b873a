#pragma once

// The navigation tables of a level read the same way for every version: box
// rectangles in world units, the overlap lists as box numbers, the zone
// arrays and the sectors' box words, whatever form the file keeps them in.

#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Box words of a sector that name no box, and what TR3 keeps beside the box.
constexpr uint16_t NoSectorBox = 0xFFFF;
constexpr int Tr3SectorBoxShift = 4;
constexpr uint16_t Tr3SectorMaterialMask = 0x000F;
constexpr uint16_t Tr3NoBox = 0x7FF; // the box field's "none"

// OverlapIndex bits beside the list's start.
constexpr uint16_t OverlapStartMask = 0x3FFF;
constexpr uint16_t BoxBlockedBit = 0x4000;
constexpr uint16_t BoxBlockableBit = 0x8000;
// Overlap words: the last word of a list carries bit 15; TR3 keeps the box in
// bits 0-10 and wants bits 11-14 clear, TR1 and TR2 in bits 0-14.
constexpr uint16_t OverlapEndBit = 0x8000;
inline uint16_t OverlapBoxMask(int32_t levelVersion) {
    return levelVersion == LevelVersionTr3 ? 0x07FF : 0x7FFF;
}

// The most boxes and overlap words a level of the version can use: sectors
// and overlap words name boxes in 15 bits (TR3 in 11, 2047 meaning none), and
// a list must start where the 14-bit index reaches.
inline std::size_t MaxGameBoxes(int32_t levelVersion) {
    return levelVersion == LevelVersionTr3 ? 2047 : 32767;
}
constexpr std::size_t MaxOverlapStart = 0x3FFF;

struct BoxRect {
    int64_t X0, Z0, X1, Z1; // world units, the maxima one past the last unit inside
    int16_t TrueFloor;
    uint16_t OverlapIndex;
};

// Box b in world units. TR1 files keep the last unit inside as the maximum
// (original levels) or the next sector's edge (some tools): both read as the
// sector edge. TR2 and TR3 keep whole sectors.
BoxRect ReadBox(const LevelImage& image, std::size_t b);

// The box numbers of the list starting at word `start`, up to its end bit or
// the table's end.
std::vector<uint16_t> ReadOverlapList(const LevelImage& image, std::size_t start);

// Zone word of box b in array a (0 = ground 1 of the normal map); 0 past the
// table.
uint16_t ZoneWord(const LevelImage& image, int array, std::size_t b);

// The box a sector names, -1 for none.
long SectorBox(const LevelImage& image, const LevelSector& sector);

// A sector's floor as creatures meet it: the floor slant of its floor data
// lowers one edge (or corner) below the height of its Floor byte.
struct SectorFloorShape {
    uint16_t Slant = 0;  // the floor slant word, 0 for a flat floor
    int32_t Top = 0;     // world y of the highest corner: the Floor byte's
    int32_t Bottom = 0;  // and of the lowest
    int32_t Middle = 0;  // the mean of the four corners
    bool Steep = false;  // a slope Lara slides down: three clicks or more
};
SectorFloorShape ReadSectorFloorShape(const LevelImage& image, const LevelSector& sector);

// True for a sector without room between floor and ceiling.
inline bool IsSolidSector(const LevelSector& sector) {
    return sector.Floor <= sector.Ceiling || sector.Floor == -127;
}
