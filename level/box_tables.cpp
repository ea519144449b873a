/*
 * Turns the box, overlap, zone and sector records of a level image into one form, settling layout
 * differences by LevelVersion. Overlap, zone and floor data reads are bounded by the table's real
 * size; ReadBox indexes directly, so its caller must pass a box that exists.
 */
#include "box_tables.h"

#include "floor_data_list.h"

#include <algorithm>
#include <cstdlib>

namespace {

// 2047 becomes 2048, while 2048 stays, because 2049 is no multiple of 1024.
int64_t SectorEdge(int64_t max) {
    return (max + 1) % 1024 == 0 ? max + 1 : max;
}

} // namespace

BoxRect ReadBox(const LevelImage& image, std::size_t b) {
    if (UsesTr2Form(image.LevelVersion)) {
        const BoxTr2& box = image.BoxesTr2[b];
        return BoxRect{box.Xmin * 1024LL, box.Zmin * 1024LL, box.Xmax * 1024LL,
                       box.Zmax * 1024LL, box.TrueFloor, static_cast<uint16_t>(box.OverlapIndex)};
    }
    const BoxTr1& box = image.BoxesTr1[b];
    return BoxRect{box.Xmin, box.Zmin, SectorEdge(box.Xmax), SectorEdge(box.Zmax), box.TrueFloor,
                   static_cast<uint16_t>(box.OverlapIndex)};
}

std::vector<uint16_t> ReadOverlapList(const LevelImage& image, std::size_t start) {
    std::vector<uint16_t> list;
    const std::size_t count =
        std::min<std::size_t>(std::size_t(std::max(image.OverlapCount, 0)), image.Overlaps.size());
    const uint16_t mask = OverlapBoxMask(image.LevelVersion);
    for (std::size_t at = start; at < count; ++at) {
        list.push_back(image.Overlaps[at] & mask);
        // Tested on the raw word, as the mask drops bit 15: 0x8005 adds box 5 and ends the list.
        if (image.Overlaps[at] & OverlapEndBit)
            break;
    }
    return list;
}

uint16_t ZoneWord(const LevelImage& image, int array, std::size_t b) {
    // The arrays lie end to end, ZoneCount words each: with 50 boxes, box 7 of array 2 is word
    // 107.
    const std::size_t at = std::size_t(array) * std::size_t(std::max(image.ZoneCount, 0)) + b;
    return at < image.Zones.size() ? image.Zones[at] : 0;
}

long SectorBox(const LevelImage& image, const LevelSector& sector) {
    if (image.LevelVersion == LevelVersionTr3) {
        const uint16_t box = (sector.BoxIndex >> Tr3SectorBoxShift) & Tr3NoBox;
        return box == Tr3NoBox ? -1 : long(box);
    }
    return sector.BoxIndex == NoSectorBox ? -1 : long(sector.BoxIndex);
}

SectorFloorShape ReadSectorFloorShape(const LevelImage& image, const LevelSector& sector) {
    SectorFloorShape shape;
    const std::size_t words = std::min<std::size_t>(
        std::size_t(std::max(image.FloorDataCount, 0)), image.FloorData.size());
    // Index 0 means no floor data, so the slant stays 0 and the floor flat.
    if (sector.FloorDataIndex != 0 && sector.FloorDataIndex < words) {
        const FloorDataList list = ReadFloorDataList(image.FloorData.data(), words,
                                                     sector.FloorDataIndex, image.LevelVersion);
        for (const FloorDataEntry& entry : list.Entries)
            if (entry.Function == FloorFunctionFloorSlant && entry.At + 1 < words) {
                shape.Slant = image.FloorData[entry.At + 1];
                break;
            }
    }
    // Both bytes are signed: 0x02FF gives sx 1 and sz 2. As y grows downwards, Bottom is then Top
    // + 768 and Middle Top + 384, and Steep stays false.
    const int sx = std::abs(static_cast<int8_t>(shape.Slant & 0xFF));
    const int sz = std::abs(static_cast<int8_t>(shape.Slant >> 8));
    shape.Top = sector.Floor * 256;
    shape.Bottom = shape.Top + (sx + sz) * 256;
    shape.Middle = shape.Top + (sx + sz) * 128;
    shape.Steep = sx >= 3 || sz >= 3;
    return shape;
}
