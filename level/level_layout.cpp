/*
 * Turns a version word and file name into a level version, and that version into the switches
 * WalkLevel branches on. TexturePagesSpan chains the two steps to locate the texture pages from
 * the head of a file alone. FitTablesToCounts runs the same walk with an Io that moves no bytes
 * and only resizes tables. A count the walk rejects ends as an IoError raised in RefuseCount.
 */
#include "level_layout.h"

#include <cstring>

LevelLayout LayoutOf(int32_t levelVersion) {
    switch (levelVersion) {
    case LevelVersionTr1:
        // Version must equal the LevelVersion value of its case, because WalkLevel passes it to
        // ZoneArrayCount to size the zone block.
        return {.Version = 1,
                .Tr2Form = false,
                .Tiles16 = false,
                .Palette = PalettePlace::AfterLightMap,
                .ObjectTexturesLate = false,
                .RoomLightWord1 = false,
                .RoomLightWord2 = false,
                .RoomTr3Extra = false,
                .SoundMapBytes = 512,
                .Samples = true};
    case LevelVersionTr1Gold:
        return {.Version = 2,
                .Tr2Form = false,
                .Tiles16 = false,
                .Palette = PalettePlace::BeforeCameras,
                .ObjectTexturesLate = false,
                .RoomLightWord1 = false,
                .RoomLightWord2 = false,
                .RoomTr3Extra = false,
                .SoundMapBytes = 512,
                .Samples = true};
    case LevelVersionTr2:
        return {.Version = 3,
                .Tr2Form = true,
                .Tiles16 = true,
                .Palette = PalettePlace::Start,
                .ObjectTexturesLate = false,
                .RoomLightWord1 = true,
                .RoomLightWord2 = true,
                .RoomTr3Extra = false,
                .SoundMapBytes = 740,
                .Samples = false};
    // Against TR2, a room loses the second light word (2 bytes) and gains three extra bytes, so
    // the same room is one byte longer.
    case LevelVersionTr3:
        return {.Version = 4,
                .Tr2Form = true,
                .Tiles16 = true,
                .Palette = PalettePlace::Start,
                .ObjectTexturesLate = true,
                .RoomLightWord1 = true,
                .RoomLightWord2 = false,
                .RoomTr3Extra = true,
                .SoundMapBytes = 740,
                .Samples = false};
    }
    // LevelVersionNone ends here too, so callers deal with it first.
    throw IoError("Unknown level version " + std::to_string(levelVersion));
}

int32_t TellLevelVersion(uint32_t versionWord, const std::string& path) {
    switch (versionWord) {
    case VersionWordTr1: {
        // TR1 Gold files differ from TR1 files only by the palette position,
        // which nothing in the file tells; the game's own naming does. Only
        // the file's own name counts, not the folders it lies in.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // Without a slash, npos + 1 wraps to 0 and the whole path is the name. A match anywhere in
        // the name counts: "a.tub.bak" is TR1 Gold, "a.Tub" is TR1.
        return name.find(".TUB") != std::string::npos || name.find(".tub") != std::string::npos
                   ? LevelVersionTr1Gold
                   : LevelVersionTr1;
    }
    case VersionWordTr2:
        return LevelVersionTr2;
    case VersionWordTr3a:
    case VersionWordTr3b:
        return LevelVersionTr3;
    }
    return LevelVersionNone;
}

namespace level_layout_detail {

void RefuseCount(const std::string& what, long long count, std::size_t limit) {
    if (count < 0)
        throw IoError("Negative count of " + what + ": " + std::to_string(count));
    throw IoError("Too many " + what + ": " + std::to_string(count) + " (the format holds " +
                  std::to_string(limit) + ")");
}

void CheckRoomCount(long long count, std::size_t limit, const char* what, std::size_t room) {
    // The sign is tested first: cast to unsigned, -1 would be the largest value and pass an
    // Unbounded limit. A 33 x 32 grid gives 1056 sectors and is refused before the walk touches
    // the fixed array of 1024.
    if (count < 0 || static_cast<unsigned long long>(count) > limit)
        RefuseCount(std::string(what) + " in room " + std::to_string(room), count, limit);
}

} // namespace level_layout_detail

namespace {

// Walks the tables without a file: every table takes the size of its count.
struct FitIo {
    // Leaves the count as the caller set it; the walk then hands it to Records.
    template <typename T> void Value(T&) {}
    void Bytes(void*, std::size_t) {}
    template <typename R> void Records(std::vector<R>& table, std::size_t count) {
        table.resize(count);
    }
    template <typename R> void Shadow(std::vector<R>& table, std::size_t count) {
        table.resize(count);
    }
    // Runs before the walk enters the rooms, which it reaches by index.
    void Rooms(std::vector<LevelRoom>& rooms, std::size_t count) { rooms.resize(count); }
    void Block(ByteBlock&, std::size_t) {}
    void Trailing(ByteBlock&) {}
    void TileBytes(LevelTables&) {}
    void BeginRoom(LevelRoom&) {}
    void VerticesDone(LevelRoom&, const LevelLayout&) {}
    void ItemsDone(LevelTables&, const LevelLayout&) {}
};

} // namespace

// The zone table's size also follows the version: 6 words a box for TR1 and for an image without a
// version, 10 for TR2 and TR3. A refused count throws partway, with the tables before it already
// resized.
void FitTablesToCounts(LevelImage& image) {
    FitIo io;
    // Which layout does not matter: every table is visited in each.
    WalkLevel(io, image, LayoutOf(image.LevelVersion == LevelVersionNone ? LevelVersionTr1
                                                                         : image.LevelVersion));
}

ByteSpan TexturePagesSpan(const uint8_t* head, std::size_t size, const std::string& path) {
    uint32_t versionWord = 0;
    if (size < sizeof versionWord)
        return {};
    std::memcpy(&versionWord, head, sizeof versionWord);
    const int32_t version = TellLevelVersion(versionWord, path);
    if (version == LevelVersionNone)
        return {};
    // Both TR1 layouts keep their palette further on, so the pages stand at
    // the same place whichever of them the file turns out to be in.
    const LevelLayout layout = LayoutOf(version);
    // The page count follows the version word and any leading palettes: offset 4 for TR1, 4 + 768
    // + 1024 = 1796 for TR2 and TR3.
    std::size_t countAt = sizeof versionWord;
    if (layout.Palette == PalettePlace::Start)
        countAt += sizeof LevelTables::Palette8;
    if (layout.Tiles16)
        countAt += sizeof LevelTables::Palette16;
    int32_t count = 0;
    if (size < countAt + sizeof count)
        return {};
    std::memcpy(&count, head + countAt, sizeof count);
    // The same upper limit as in WalkLevel, but answered with an empty span instead of an IoError.
    if (count <= 0 || count > MaxTileCount)
        return {};
    const std::size_t pageBytes = TilePageBytes8 + (layout.Tiles16 ? TilePageBytes16 : 0);
    // The 16-bit pages directly follow the 8-bit ones, so one span covers both: two TR2 pages
    // start at 1800 and take 2 * 196608 = 393216 bytes. The length comes from the count, not from
    // the file's real size.
    return ByteSpan{countAt + sizeof count, static_cast<std::size_t>(count) * pageBytes};
}
