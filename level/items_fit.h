#pragma once

// A restore into a level whose rooms changed since its items were saved (a
// room deleted or shrunk in the project, then rebuilt): what of an items file
// still fits. Link entries, items, cameras, lights and statics naming a room
// or sector the level no longer has are skipped, one line each; the triggers
// of the added floor data follow the items and cameras kept to their new
// numbers, and a trigger acting on a skipped one is dropped from its list.

#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ItemsLink {
    uint16_t Room, Sector, Offset; // 1-based room and sector, as the file has them
};

// The parts of an items file the fitting looks at.
struct ItemsFileView {
    const uint8_t* Items = nullptr; // records of the image's form
    std::size_t ItemCount = 0, ItemSize = 0;
    const uint8_t* Cameras = nullptr; // 16-byte records
    std::size_t CameraCount = 0;
    std::vector<std::size_t> RoomLights, RoomStatics; // counts, per room of the file
    std::vector<uint16_t> Added;                      // the added floor data
    std::vector<ItemsLink> Links; // rooms 1 to 255, sectors 1 to 1024
};

struct ItemsFit {
    std::vector<std::size_t> Items, Cameras; // kept, by their index in the file
    std::size_t RoomsKept = 0;               // the file's first rooms keep their lights and statics
    std::vector<uint16_t> Added;             // the added floor data, triggers renumbered
    std::vector<ItemsLink> Links;            // the links kept
    std::vector<std::string> Skipped;        // one line for everything skipped
};

// Raises IoError naming `path` for an item in a room number no level can
// have (below 1 or above 255).
// The distinct words below `words` where the links' lists start, in order.
std::vector<std::size_t> LinkedListStarts(const std::vector<ItemsLink>& links, std::size_t words);

ItemsFit FitItemsToLevel(const LevelImage& image, const ItemsFileView& file,
                         const std::string& path);
