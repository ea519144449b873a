#include "level_layout.h"

LevelLayout LayoutOf(int32_t levelVersion) {
    switch (levelVersion) {
    case LevelVersionTr1:
        return {1,     false, false, PalettePlace::AfterLightMap, false, false, false,
                false, 512,   true};
    case LevelVersionTr1Gold:
        return {2,     false, false, PalettePlace::BeforeCameras, false, false, false,
                false, 512,   true};
    case LevelVersionTr2:
        return {3, true, true, PalettePlace::Start, false, true, true, false, 740, false};
    case LevelVersionTr3:
        return {4, true, true, PalettePlace::Start, true, true, false, true, 740, false};
    }
    throw IoError("Unknown level version " + std::to_string(levelVersion));
}

int32_t TellLevelVersion(uint32_t versionWord, const std::string& path) {
    switch (versionWord) {
    case VersionWordTr1:
        // TR1 Gold files differ from TR1 files only by the palette position,
        // which nothing in the file tells; the game's own naming does.
        return path.find(".TUB") != std::string::npos || path.find(".tub") != std::string::npos
                   ? LevelVersionTr1Gold
                   : LevelVersionTr1;
    case VersionWordTr2:
        return LevelVersionTr2;
    case VersionWordTr3a:
    case VersionWordTr3b:
        return LevelVersionTr3;
    }
    return LevelVersionNone;
}

namespace level_layout_detail {

void RefuseCount(const std::string& what, long long count, std::size_t capacity) {
    if (count < 0)
        throw IoError("Negative count of " + what + ": " + std::to_string(count));
    throw IoError("Too many " + what + ": " + std::to_string(count) + " (capacity " +
                  std::to_string(capacity) + ")");
}

void CheckRoomCount(long long count, std::size_t capacity, const char* what, std::size_t room) {
    if (count < 0 || static_cast<unsigned long long>(count) > capacity)
        RefuseCount(std::string(what) + " in room " + std::to_string(room), count, capacity);
}

} // namespace level_layout_detail
