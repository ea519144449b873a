/*
 * Gives each distinct floor height of a room one box that spans the whole room, and writes the
 * level-wide number of that box into the sectors at that height. Boxes, overlap words and zone
 * counts grow together, one for each new height, so the single overlap list names each box once.
 * The end mark and the zone words are set after the last room, when the totals are known. An error
 * thrown on the way leaves the tables partly rebuilt.
 */
#include "boxes.h"

#include "../level/io_error.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr uint16_t NoBox = 0xFFFF;
// Set on top of a box number in the same word; the box limits keep the numbers well below this
// bit.
constexpr uint16_t OverlapListEnd = 0x8000;
// A TR3 sector box word keeps the material in bits 0-3 and the box in bits
// 4-14, so it can name 2048 boxes only.
constexpr int Tr3BoxShift = 4;
constexpr std::size_t Tr3MaxBoxes = 2048;
// What a build generates at most: far above what 80 rooms need, and within
// what the games load.
constexpr std::size_t MaxBoxes = 2500;
constexpr std::size_t MaxOverlaps = 7000;

[[noreturn]] void Overflow(int roomNumber, const std::string& what, std::size_t limit) {
    throw IoError("Room " + std::to_string(roomNumber) + ": the level's " + what + " would pass " +
                  std::to_string(limit));
}

// Sectors count from 1 and run along z first. In a room 4 deep and 5 wide, 1 to 4 and 17 to 20 are
// the outer columns, and 5, 8, 9, 12, 13 and 16 the ends of the inner ones.
bool OnBorderRing(int s, int sectorsZ, int sectorsX) {
    return s < sectorsZ || s % sectorsZ == 0 || (s - 1) % sectorsZ == 0 ||
           s > (sectorsX - 1) * sectorsZ;
}

// TR2 and TR3 boxes hold their limits in whole sectors, one byte each.
void CheckTr2BoxRange(int roomNumber, int32_t lo, int32_t hi) {
    // The far edge counts too: 261120 (255 x 1024) passes, 262144 is refused.
    if (lo < 0 || hi / 1024 > 255)
        throw IoError("Room " + std::to_string(roomNumber) +
                      " lies outside the 0 to 255 sectors that the level's boxes can hold");
}

} // namespace

void BuildBoxes(LevelImage& image) {
    const bool tr3 = image.LevelVersion == LevelVersionTr3;
    const std::size_t boxLimit = tr3 ? Tr3MaxBoxes : MaxBoxes;
    image.BoxCount = 0;
    image.OverlapCount = 0;
    image.ZoneCount = 0;
    image.BoxesTr1.clear();
    image.BoxesTr2.clear();
    image.Overlaps.clear();
    image.Zones.clear();
    int boxBase = 0;
    const int rooms = std::min<int>(image.RoomCount, static_cast<int>(image.Rooms.size()));
    for (int r = 0; r < rooms; ++r) {
        LevelRoom& room = image.Rooms[r];
        const int sectorsZ = room.Grid.SectorsZ;
        const int sectorsX = room.Grid.SectorsX;
        const int32_t xmin = room.X, xmax = room.X + sectorsX * 1024;
        const int32_t zmin = room.Z, zmax = room.Z + sectorsZ * 1024;

        // Room for each value of an int8_t once, so the distinct heights need no bounds check.
        int8_t floors[256];
        int floorCount = 0;
        const int sectors = sectorsX * sectorsZ;
        for (int s = 1; s <= sectors && s <= static_cast<int>(MaxSectors); ++s) {
            LevelSector& sector = room.Grid.Sectors[s - 1];
            // Only a closed sector on the border goes without a box here; a closed one further in
            // still gets one.
            if (OnBorderRing(s, sectorsZ, sectorsX) && sector.Floor == sector.Ceiling) {
                sector.BoxIndex = NoBox;
            } else {
                int position = 0;
                while (position < floorCount && floors[position] != sector.Floor)
                    ++position;
                if (position == floorCount) {
                    // The limits are tested before anything is appended.
                    if (static_cast<std::size_t>(image.BoxCount) >= boxLimit)
                        Overflow(r + 1, "boxes", boxLimit);
                    if (static_cast<std::size_t>(image.OverlapCount) >= MaxOverlaps)
                        Overflow(r + 1, "overlaps", MaxOverlaps);
                    if (static_cast<std::size_t>(image.ZoneCount) >= MaxBoxes)
                        Overflow(r + 1, "zones", MaxBoxes);
                    if (UsesTr2Form(image.LevelVersion)) {
                        CheckTr2BoxRange(r + 1, xmin, xmax);
                        CheckTr2BoxRange(r + 1, zmin, zmax);
                    }
                    floors[floorCount++] = sector.Floor;
                    // Both forms follow the shared count; the TR2 form is
                    // derived later.
                    BoxTr1& box = image.BoxesTr1.emplace_back();
                    image.BoxesTr2.emplace_back();
                    ++image.BoxCount;
                    box.Zmin = zmin;
                    box.Zmax = zmax;
                    box.Xmin = xmin;
                    box.Xmax = xmax;
                    box.TrueFloor = static_cast<int16_t>(sector.Floor * 256);
                    box.OverlapIndex = 0;
                    // The count is already raised, so the new box's own number is one less.
                    image.Overlaps.push_back(static_cast<uint16_t>(image.BoxCount - 1));
                    ++image.OverlapCount;
                    ++image.ZoneCount;
                }
                // If the rooms before hold 3 boxes, this room's second height is box 3 + 1 = 4,
                // stored for TR3 as 64 with material 0.
                uint16_t index = static_cast<uint16_t>(position + boxBase);
                if (tr3)
                    index = static_cast<uint16_t>(index << Tr3BoxShift);
                sector.BoxIndex = index;
            }
            // Comes last, so the height of a sector above another room still claims its box
            // although the sector itself names none.
            if (sector.RoomBelow != 255)
                sector.BoxIndex = NoBox;
        }
        boxBase += floorCount;
    }
    // Without any box there is no last word to mark.
    if (image.OverlapCount != 0)
        image.Overlaps[image.OverlapCount - 1] |= OverlapListEnd;
    // Every zone word is 0, in each of the version's arrays.
    image.Zones.assign(std::size_t(ZoneArrayCount(image.LevelVersion)) * image.ZoneCount, 0);
}
