#include "floor_data.h"

#include "../level/file_io.h"
#include "floor_dat.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Function 1 as the last entry: the player walks on into the room named by the
// next word.
constexpr uint16_t SidePortalSetup = 0x8001;

// Sectors point into the floor data with 16-bit indices, so it can hold no
// more words than they reach.
void AppendWord(LevelImage& image, uint16_t word, int roomNumber) {
    if (image.FloorDataCount < 0 || static_cast<std::size_t>(image.FloorDataCount) >= MaxIndexed)
        throw IoError("Room " + std::to_string(roomNumber) +
                      ": the floor data would pass the " + std::to_string(MaxIndexed) +
                      " words that sectors can point to");
    image.FloorData.resize(static_cast<std::size_t>(image.FloorDataCount));
    image.FloorData.push_back(word);
    ++image.FloorDataCount;
}

} // namespace

void ReadFloorDataFile(LevelImage& image, const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const IoError& e) {
        // Say which of the build's files failed; the message names it.
        throw IoError(std::string("Floor data file ") + e.what());
    }
    const std::size_t words = bytes.size() / 2;
    if (bytes.size() > MaxIndexed * 2)
        throw IoError("Floor data file " + path + " holds " + std::to_string(words) +
                      " words, more than the " + std::to_string(MaxIndexed) +
                      " that sectors can point to");
    // An odd last byte lands in the low byte of the word after the count, as a
    // byte-wise read would put it; that word is not counted, so it goes.
    image.FloorData.assign(words, 0);
    if (words)
        std::memcpy(image.FloorData.data(), bytes.data(), words * 2);
    image.FloorDataCount = static_cast<int32_t>(words);
}

void AppendSidePortals(LevelImage& image, const Project& project) {
    // The level's rooms are the project's; a level with more has no sectors
    // the editor linked.
    const int rooms = std::min<int>({image.RoomCount, MaxProjectRooms, int(image.Rooms.size())});
    for (int r = 1; r <= rooms; ++r) {
        LevelRoom& room = image.Rooms[r - 1];
        const Room& source = project.Rooms[r - 1];
        const int sectors = room.Grid.SectorsX * room.Grid.SectorsZ;
        for (int s = 1; s <= sectors && s <= static_cast<int>(MaxSectors); ++s) {
            if (source.RoomSectors[s - 1].LinkKind != 2)
                continue;
            LevelSector& sector = room.Grid.Sectors[s - 1];
            const uint8_t target = sector.RoomAbove;
            sector.RoomAbove = 255;
            const uint16_t oldIndex = sector.FloorDataIndex;
            sector.FloorDataIndex = static_cast<uint16_t>(image.FloorDataCount);
            if (oldIndex != 0) {
                // The old list lies before the words appended here; a list
                // that runs into them has no end mark and would never stop.
                const int32_t end = image.FloorDataCount;
                int32_t at = oldIndex;
                for (;;) {
                    if (at + 1 >= end)
                        throw IoError("Room " + std::to_string(r) + ": the floor data of sector " +
                                      std::to_string(s) + " at word " + std::to_string(oldIndex) +
                                      " has no last entry");
                    const uint16_t setup = image.FloorData[at];
                    const uint16_t argument = image.FloorData[at + 1];
                    at += 2;
                    AppendWord(image, static_cast<uint16_t>(setup & ~LastEntryBit), r);
                    AppendWord(image, argument, r);
                    if (setup & LastEntryBit)
                        break;
                }
            }
            AppendWord(image, SidePortalSetup, r);
            AppendWord(image, target, r);
        }
    }
    AppendWord(image, 0, image.RoomCount);
    // Word 0 is never a sector's list: it tells the item tool where the words
    // this build produced end.
    image.FloorData[0] = static_cast<uint16_t>(image.FloorDataCount);
}
