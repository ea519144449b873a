#include "file_io.h"
#include "level_fixture.h"
#include "level_io.h"
#include "read_place.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// The lines of the load's error, each after the file's name, which every
// line of a load's error starts with: the message, then where in the file.
struct LoadMessage {
    std::string First, Place;
};

LoadMessage LoadErrorLines(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto image = NewLevelImage();
    const std::string path = WriteFixtureFile(bytes, name);
    try {
        LoadLevel(*image, path);
    } catch (const IoError& e) {
        const std::string message = e.what();
        const std::size_t end = message.find('\n');
        const std::string first = message.substr(0, end);
        const std::string place = end == std::string::npos ? "" : message.substr(end + 1);
        const auto named = [&](const std::string& line) {
            return line.rfind(path + ": ", 0) == 0 ? line.substr(path.size() + 2)
                                                   : "not named: " + line;
        };
        return {named(first), place.empty() ? "no place" : named(place)};
    }
    return {"no error", "no error"};
}

// The message of the load's error after the file's name.
std::string LoadError(const std::vector<uint8_t>& bytes, const std::string& name) {
    return LoadErrorLines(bytes, name).First;
}

void PutI32(std::vector<uint8_t>& bytes, std::size_t at, int32_t v) {
    std::memcpy(bytes.data() + at, &v, 4);
}

// A file cut short inside any block stops the load with the short-read
// message, whatever block it is.
TEST(LevelLoadErrors, ShortFileAtEveryBlockIsReadBeyondEnd) {
    for (int32_t version = 1; version <= 4; ++version) {
        FixtureOffsets offsets;
        const std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(version), &offsets);
        const std::string name = version == 2 ? "cut.tub" : "cut.phd";
        for (const auto& [block, at] : offsets) {
            if (block == "End")
                continue;
            SCOPED_TRACE(std::to_string(version) + " " + block);
            for (const std::size_t cut : {at + 1, at + 3}) {
                const LoadMessage message = LoadErrorLines({bytes.begin(), bytes.begin() + cut}, name);
                EXPECT_EQ(message.First, "Read beyond end of file");
                EXPECT_NE(message.Place.find(", the file ends at " + GroupedNumber(cut)),
                          std::string::npos)
                    << message.Place;
            }
        }
        EXPECT_EQ(LoadError({bytes.begin(), bytes.end() - 1}, name), "Read beyond end of file");
    }
    EXPECT_EQ(LoadError({}, "empty.phd"), "Read beyond end of file");
    EXPECT_EQ(LoadError({32, 0, 0}, "three.phd"), "Read beyond end of file");
}

// Counts are bounded by what the format can express: rooms by the byte that
// sectors name them with, a room's grid by 32 x 32, the floor data, boxes and
// overlaps by the 16-bit indices that point into them. The message names the
// table, the count and the limit.
TEST(LevelLoadErrors, CountsBeyondTheFormatAreRefused) {
    struct Case {
        const char* Expected;
        std::function<void(FixtureLevel&)> Change;
    };
    const Case cases[] = {
        {"Too many rooms: 256 (the format holds 255)",
         [](FixtureLevel& l) { l.Rooms.resize(256); }},
        {"Too many sectors in room 1: 1056 (the format holds 1024)",
         [](FixtureLevel& l) {
             l.Rooms[1].SectorsZ = 33;
             l.Rooms[1].SectorsX = 32;
             l.Rooms[1].Sectors.resize(33 * 32);
         }},
        {"Too many floor data words: 65536 (the format holds 65535)",
         [](FixtureLevel& l) { l.FloorData.resize(65536); }},
        {"Too many boxes: 65536 (the format holds 65535)",
         [](FixtureLevel& l) {
             l.Boxes.resize(65536);
             l.Zones.resize(65536 * 20);
         }},
        {"Too many overlaps: 65536 (the format holds 65535)",
         [](FixtureLevel& l) { l.Overlaps.resize(65536); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        FixtureLevel l = MakeFixtureLevel(LevelVersionTr2);
        c.Change(l);
        EXPECT_EQ(LoadError(LevelFileBytes(l), "big.tr2"), c.Expected);
    }
}

// A count that promises more records than the bytes left is a short read,
// found before anything is allocated for it.
TEST(LevelLoadErrors, CountsPastTheFilesBytesAreShortReads) {
    for (const char* block : {"Animations", "Frames", "Cameras", "Items", "MeshData"}) {
        SCOPED_TRACE(block);
        FixtureOffsets offsets;
        std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr1), &offsets);
        PutI32(bytes, FixtureOffset(offsets, block), 0x7FFFFFFF);
        EXPECT_EQ(LoadError(bytes, "long.phd"), "Read beyond end of file");
    }
    FixtureOffsets offsets;
    std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr3), &offsets);
    // 255 rooms promised, two in the file.
    bytes[FixtureOffset(offsets, "Rooms")] = 255;
    EXPECT_EQ(LoadError(bytes, "rooms.tr2"), "Read beyond end of file");
}

TEST(LevelLoadErrors, NegativeCountsAreRefused) {
    FixtureOffsets offsets;
    std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr1), &offsets);
    PutI32(bytes, FixtureOffset(offsets, "FloorData"), -1);
    EXPECT_EQ(LoadError(bytes, "neg.phd"), "Negative count of floor data words: -1");

    bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr1), &offsets);
    PutI32(bytes, FixtureOffset(offsets, "Samples"), -7);
    EXPECT_EQ(LoadError(bytes, "neg.phd"), "Negative count of sample bytes: -7");
}

// Texture pages and samples are allocated by count: a count far beyond the
// file is a short read, not an allocation of gigabytes.
TEST(LevelLoadErrors, HugeBlockCountsAreShortReads) {
    FixtureOffsets offsets;
    std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr2), &offsets);
    PutI32(bytes, FixtureOffset(offsets, "TileCount"), 30000);
    EXPECT_EQ(LoadError(bytes, "huge.tr2"), "Read beyond end of file");

    bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr1), &offsets);
    PutI32(bytes, FixtureOffset(offsets, "Samples"), 0x7FFFFFFF);
    EXPECT_EQ(LoadError(bytes, "huge.phd"), "Read beyond end of file");

    bytes = LevelFileBytes(MakeFixtureLevel(LevelVersionTr2), &offsets);
    PutI32(bytes, FixtureOffset(offsets, "TileCount"), 40000);
    EXPECT_EQ(LoadError(bytes, "huge.tr2"), "Too many texture pages: 40000 (the format holds 32767)");
}

void PutU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t v) {
    std::memcpy(bytes.data() + at, &v, 4);
}

void PutU16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t v) {
    std::memcpy(bytes.data() + at, &v, 2);
}

// Every refusal says, on a line of its own, which part of the file it was
// reading, what the part needed, from which byte, and where the file ends.
TEST(LevelLoadErrors, ThePlaceFollowsOnALineOfItsOwn) {
    struct Case {
        int32_t Version;
        const char* Part; // the fixture's offset the damage is at
        std::function<void(std::vector<uint8_t>&, std::size_t)> Damage;
        // The place; {N} is the part's offset plus N, $ the file's size.
        std::string Expected;
    };
    const Case cases[] = {
        // A room's header is 20 bytes; the data word count is its last field.
        {LevelVersionTr2, "Room1", [](auto& b, std::size_t at) { PutU16(b, at + 20, 65000); },
         "room 2 vertices: count 65000 needs 780,000 bytes at byte {22}, the file ends at $"},
        {LevelVersionTr1, "Room0", [](auto& b, std::size_t at) { PutU32(b, at + 16, 0xFFFFFFFF); },
         "room 1 data: word count 4,294,967,295 needs 8,589,934,590 bytes at byte {20}, the file "
         "ends at $"},
        {LevelVersionTr1, "Cameras", [](auto& b, std::size_t at) { PutI32(b, at, 0x7FFFFFFF); },
         "cameras: count 2147483647 needs 34,359,738,352 bytes at byte {4}, the file ends at $"},
        {LevelVersionTr3, "Rooms", [](auto& b, std::size_t at) { b[at] = 255; },
         "rooms: count 255 needs 11,220 bytes at byte {2}, the file ends at $"},
        {LevelVersionTr2, "TileCount", [](auto& b, std::size_t at) { PutI32(b, at, 30000); },
         "texture pages needs 1,966,080,000 bytes at byte {4}, the file ends at $"},
        {LevelVersionTr1, "FloorData", [](auto& b, std::size_t at) { PutI32(b, at, -1); },
         "floor data words count at byte {0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        FixtureOffsets offsets;
        std::vector<uint8_t> bytes = LevelFileBytes(MakeFixtureLevel(c.Version), &offsets);
        const std::size_t at = FixtureOffset(offsets, c.Part);
        c.Damage(bytes, at);
        std::string expected = c.Expected;
        const std::size_t open = expected.find('{'), close = expected.find('}');
        const std::size_t plus = std::stoul(expected.substr(open + 1, close - open - 1));
        expected.replace(open, close - open + 1, GroupedNumber(at + plus));
        if (const std::size_t end = expected.find('$'); end != std::string::npos)
            expected.replace(end, 1, GroupedNumber(bytes.size()));
        const std::string name = c.Version >= LevelVersionTr2 ? "place.tr2" : "place.phd";
        EXPECT_EQ(LoadErrorLines(bytes, name).Place, expected);
    }
}

TEST(LevelLoadErrors, FolderOrEmptyNameIsNoFile) {
    auto image = NewLevelImage();
    EXPECT_EQ(LoadLevel(*image, FixtureFolder()), 1);
    EXPECT_EQ(LoadLevel(*image, ""), 1);
}

// A save that cannot complete leaves the old file as it was.
TEST(LevelSaveErrors, FailedSaveKeepsTheExistingFile) {
    auto image = NewLevelImage();
    const std::vector<uint8_t> original = LevelFileBytes(MakeFixtureLevel(LevelVersionTr2));
    const std::string path = WriteFixtureFile(original, "keep.tr2");
    ASSERT_EQ(LoadLevel(*image, path), 0);

    const uint16_t vertices = image->Rooms[0].VertexCount;
    image->Rooms[0].VertexCount = uint16_t(vertices + 1); // past the table: must not be written
    try {
        SaveLevel(*image, path);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), "Level table holds " + std::to_string(vertices) +
                                             " records, " + std::to_string(vertices + 1) +
                                             " to write");
    }
    EXPECT_EQ(ReadWholeFile(path), original);

    image->Rooms[0].VertexCount = vertices;
    image->Tiles16.resize(10); // a block shorter than its count
    EXPECT_THROW(SaveLevel(*image, path), IoError);
    EXPECT_EQ(ReadWholeFile(path), original);

    image->Tiles16.resize(TilePageBytes16);
    try {
        SaveLevel(*image, FixtureFolder() + "/no-such-folder/out.tr2");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  FixtureFolder() + "/no-such-folder/out.tr2: No such file or directory");
    }
}

} // namespace
