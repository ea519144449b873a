#include "file_io.h"
#include "level_fixture.h"
#include "level_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

std::string LoadError(const std::vector<uint8_t>& bytes, const std::string& name) {
    auto image = NewLevelImage();
    try {
        LoadLevel(*image, WriteFixtureFile(bytes, name));
    } catch (const IoError& e) {
        return e.what();
    }
    return "no error";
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
            for (const std::size_t cut : {at + 1, at + 3})
                EXPECT_EQ(LoadError({bytes.begin(), bytes.begin() + cut}, name),
                          "Read beyond end of file");
        }
        EXPECT_EQ(LoadError({bytes.begin(), bytes.end() - 1}, name), "Read beyond end of file");
    }
    EXPECT_EQ(LoadError({}, "empty.phd"), "Read beyond end of file");
    EXPECT_EQ(LoadError({32, 0, 0}, "three.phd"), "Read beyond end of file");
}

// A count beyond a table's capacity refuses the file, naming the table, the
// count and the capacity.
TEST(LevelLoadErrors, CountsBeyondCapacityAreRefused) {
    struct Case {
        const char* Expected;
        std::function<void(FixtureLevel&)> Change;
    };
    const Case cases[] = {
        {"Too many rooms: 256 (capacity 255)", [](FixtureLevel& l) { l.Rooms.resize(256); }},
        {"Too many vertices in room 1: 2001 (capacity 2000)",
         [](FixtureLevel& l) { l.Rooms[1].Vertices.resize(2001); }},
        {"Too many rectangles in room 0: 3001 (capacity 3000)",
         [](FixtureLevel& l) { l.Rooms[0].Rectangles.resize(3001); }},
        {"Too many triangles in room 0: 1251 (capacity 1250)",
         [](FixtureLevel& l) { l.Rooms[0].Triangles.resize(1251); }},
        {"Too many sprites in room 0: 51 (capacity 50)",
         [](FixtureLevel& l) { l.Rooms[0].Sprites.resize(51 * 4); }},
        {"Too many portals in room 0: 21 (capacity 20)",
         [](FixtureLevel& l) { l.Rooms[0].Portals.resize(21); }},
        {"Too many sectors in room 1: 1056 (capacity 1024)",
         [](FixtureLevel& l) {
             l.Rooms[1].SectorsZ = 33;
             l.Rooms[1].SectorsX = 32;
             l.Rooms[1].Sectors.resize(33 * 32);
         }},
        {"Too many lights in room 0: 16 (capacity 15)",
         [](FixtureLevel& l) { l.Rooms[0].Lights.resize(16 * 24); }},
        {"Too many static meshes in room 0: 51 (capacity 50)",
         [](FixtureLevel& l) { l.Rooms[0].Statics.resize(51 * 20); }},
        {"Too many floor data words: 18002 (capacity 18001)",
         [](FixtureLevel& l) { l.FloorData.resize(18002); }},
        {"Too many items: 301 (capacity 300)", [](FixtureLevel& l) { l.Items.resize(301); }},
        {"Too many cameras: 16 (capacity 15)", [](FixtureLevel& l) { l.Cameras.resize(16 * 16); }},
        {"Too many boxes: 2501 (capacity 2500)",
         [](FixtureLevel& l) {
             l.Boxes.resize(2501);
             l.Zones.resize(2501 * 20);
         }},
        {"Too many cinematic frames: 91 (capacity 90)",
         [](FixtureLevel& l) { l.CinematicFrames.resize(91 * 16); }},
        {"Too many sample indices: 256 (capacity 255)",
         [](FixtureLevel& l) { l.SampleIndices.resize(256); }},
        {"Too many object textures: 2501 (capacity 2500)",
         [](FixtureLevel& l) { l.ObjectTextures.resize(2501 * 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        FixtureLevel l = MakeFixtureLevel(LevelVersionTr2);
        c.Change(l);
        EXPECT_EQ(LoadError(LevelFileBytes(l), "big.tr2"), c.Expected);
    }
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
    EXPECT_EQ(LoadError(bytes, "huge.tr2"), "Too many texture pages: 40000 (capacity 32767)");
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

    image->Rooms[0].VertexCount = 2001; // past the table: must not be written
    try {
        SaveLevel(*image, path);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "Too many vertices in room 0: 2001 (capacity 2000)");
    }
    EXPECT_EQ(ReadWholeFile(path), original);

    image->Rooms[0].VertexCount = 1;
    image->Tiles16.resize(10); // a block shorter than its count
    EXPECT_THROW(SaveLevel(*image, path), IoError);
    EXPECT_EQ(ReadWholeFile(path), original);

    image->Tiles16.resize(TilePageBytes16);
    try {
        SaveLevel(*image, FixtureFolder() + "/no-such-folder/out.tr2");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "No such file or directory");
    }
}

} // namespace
