#include "file_io.h"
#include "level_fixture.h"
#include "level_io.h"
#include "read_place.h"
#include "level_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// A level file name of the version's usual kind.
std::string NameFor(int32_t version, const std::string& stem = "level") {
    switch (version) {
    case LevelVersionTr1:
        return stem + ".PHD";
    case LevelVersionTr1Gold:
        return stem + ".TUB";
    default:
        return stem + ".TR2";
    }
}

std::vector<uint8_t> Head(const std::vector<uint8_t>& bytes, std::size_t n) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

bool AllZero(const LevelImage& image) {
    return image == LevelImage{};
}

class LevelRoundTrip : public ::testing::TestWithParam<int32_t> {};

// The central property: load then save under a name of the same kind gives
// back the file byte for byte, with the bytes after the last block.
TEST_P(LevelRoundTrip, SaveReproducesTheLoadedFile) {
    const int32_t version = GetParam();
    const FixtureLevel level = MakeFixtureLevel(version, 5);
    std::vector<uint8_t> bytes = LevelFileBytes(level);
    bytes.insert(bytes.end(), {0xDE, 0xAD}); // not a block of the game's, but the file's own
    const std::string in = WriteFixtureFile(bytes, NameFor(version, "in"));
    const std::string out = FixtureFolder() + "/" + NameFor(version, "out");

    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, in), 0);
    EXPECT_EQ(image->LevelVersion, version);
    ASSERT_EQ(SaveLevel(*image, out), 0);
    EXPECT_EQ(ReadWholeFile(out), bytes);
    EXPECT_EQ(image->Trailing, (std::vector<uint8_t>{0xDE, 0xAD}));
    EXPECT_EQ(image->ZoneCount, image->BoxCount);
}

// The reader puts each field where the image names it (checked against the
// description, not against the writer).
TEST_P(LevelRoundTrip, LoadPlacesEveryBlock) {
    const int32_t version = GetParam();
    const bool tr2 = version >= LevelVersionTr2;
    const FixtureLevel l = MakeFixtureLevel(version, 9);
    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(l), NameFor(version))), 0);
    const LevelImage& m = *image;

    EXPECT_EQ(m.VersionWord, l.VersionWord);
    EXPECT_EQ(m.TileCount, l.TileCount);
    EXPECT_EQ(m.TileBytes, l.TileCount * 65536);
    EXPECT_EQ(m.Tiles8, l.Tiles8);
    EXPECT_EQ(m.Tiles16, l.Tiles16);
    EXPECT_EQ(0, std::memcmp(m.Palette8, l.Palette8.data(), 768));
    if (tr2) {
        EXPECT_EQ(0, std::memcmp(m.Palette16, l.Palette16.data(), 1024));
    }
    EXPECT_EQ(0, std::memcmp(m.ReservedLong, l.Reserved.data(), 4));

    ASSERT_EQ(m.RoomCount, l.Rooms.size());
    const FixtureRoom& fr = l.Rooms[1];
    const LevelRoom& r = m.Rooms[1];
    EXPECT_EQ(r.X, fr.X);
    EXPECT_EQ(r.YTop, fr.YTop);
    EXPECT_EQ(r.DataWords, FixtureDataWords(fr, version));
    ASSERT_EQ(r.VertexCount, fr.Vertices.size());
    const FixtureVertex& fv = fr.Vertices.back();
    const VertexTr2& v2 = r.VerticesTr2[r.VertexCount - 1];
    const VertexTr1& v1 = r.VerticesTr1[r.VertexCount - 1];
    EXPECT_EQ(std::tie(v1.X, v1.Y, v1.Z, v1.Light), std::tie(fv.X, fv.Y, fv.Z, fv.Light));
    EXPECT_EQ(std::tie(v2.X, v2.Y, v2.Z, v2.Light), std::tie(fv.X, fv.Y, fv.Z, fv.Light));
    if (tr2) {
        EXPECT_EQ(v2.Attributes, fv.Attributes);
        EXPECT_EQ(v2.Colour, fv.Colour);
    } else {
        EXPECT_EQ(v2.Attributes, 16);
        EXPECT_EQ(v2.Colour, 15855);
    }
    EXPECT_EQ(r.Rectangles[1].Vertices[3], fr.Rectangles[1].Vertices[3]);
    EXPECT_EQ(r.Triangles[1].Texture, fr.Triangles[1].Texture);
    EXPECT_EQ(0, std::memcmp(r.Sprites.data(), fr.Sprites.data(), fr.Sprites.size()));
    EXPECT_EQ(r.Portals[0].Corners[3][2], fr.Portals[0].Corners[3][2]);
    ASSERT_EQ(r.Grid.SectorsZ, fr.SectorsZ);
    ASSERT_EQ(r.Grid.SectorsX, fr.SectorsX);
    const FixtureSector& fs = fr.Sectors.back();
    const LevelSector& s = r.Grid.Sectors[fr.Sectors.size() - 1];
    EXPECT_EQ(
        std::tie(s.FloorDataIndex, s.BoxIndex, s.RoomBelow, s.Floor, s.RoomAbove, s.Ceiling),
        std::tie(fs.FloorDataIndex, fs.BoxIndex, fs.RoomBelow, fs.Floor, fs.RoomAbove, fs.Ceiling));
    EXPECT_EQ(r.Ambient[1], fr.Ambient[1]);
    EXPECT_EQ(r.LightWord1, fr.LightWord1);
    EXPECT_EQ(r.LightWord2, fr.LightWord2);
    ASSERT_EQ(r.LightCount, 1);
    EXPECT_EQ(0, std::memcmp(tr2 ? r.LightsTr2[0].Bytes : r.LightsTr1[0].Bytes, fr.Lights.data(),
                             fr.Lights.size()));
    ASSERT_EQ(r.StaticCount, 2);
    EXPECT_EQ(0, std::memcmp(tr2 ? r.StaticsTr2[0].Bytes : r.StaticsTr1[0].Bytes, fr.Statics.data(),
                             fr.Statics.size()));
    // Only the file's form of lights and statics is filled.
    uint8_t zeros[24] = {};
    EXPECT_EQ(0,
              std::memcmp(tr2 ? r.LightsTr1[0].Bytes : r.LightsTr2[0].Bytes, zeros, tr2 ? 18 : 24));
    EXPECT_EQ(
        0, std::memcmp(tr2 ? r.StaticsTr1[1].Bytes : r.StaticsTr2[1].Bytes, zeros, tr2 ? 18 : 20));
    EXPECT_EQ(r.AlternateRoom, fr.AlternateRoom);
    EXPECT_EQ(r.RoomFlags[1], fr.Flags[1]);
    EXPECT_EQ(0, std::memcmp(r.Tr3Extra, fr.Tr3Extra.data(), 3));

    EXPECT_EQ(m.FloorDataCount, static_cast<int32_t>(l.FloorData.size()));
    EXPECT_EQ(m.FloorData[5], l.FloorData[5]);
    EXPECT_EQ(m.MeshNodes[3], l.MeshNodes[3]);
    EXPECT_EQ(m.Frames[6], l.Frames[6]);
    EXPECT_EQ(0, std::memcmp(m.ObjectTextures.data(), l.ObjectTextures.data(), l.ObjectTextures.size()));
    EXPECT_EQ(0, std::memcmp(m.Cameras.data(), l.Cameras.data(), l.Cameras.size()));

    ASSERT_EQ(m.BoxCount, static_cast<int32_t>(l.Boxes.size()));
    EXPECT_EQ(m.ZoneCount, m.BoxCount);
    const FixtureBox& fb = l.Boxes[1];
    if (tr2) {
        EXPECT_EQ(m.BoxesTr2[1].Xmax, fb.Xmax / 1024);
        EXPECT_EQ(m.BoxesTr2[1].OverlapIndex, fb.OverlapIndex);
        EXPECT_EQ(m.BoxesTr1[1].Xmax, 0);
    } else {
        EXPECT_EQ(m.BoxesTr1[1].Xmax, fb.Xmax);
        EXPECT_EQ(m.BoxesTr1[1].OverlapIndex, fb.OverlapIndex);
        EXPECT_EQ(m.BoxesTr2[1].OverlapIndex, 0);
    }
    // The zone block: whole arrays of one word a box, 6 of them in TR1, 10
    // in TR2 and TR3.
    ASSERT_EQ(m.Zones.size() * 2, l.Zones.size());
    EXPECT_EQ(m.Zones.size(), std::size_t(tr2 ? 10 : 6) * l.Boxes.size());
    EXPECT_EQ(0, std::memcmp(m.Zones.data(), l.Zones.data(), l.Zones.size()));

    ASSERT_EQ(m.ItemCount, static_cast<int32_t>(l.Items.size()));
    const FixtureItem& fi = l.Items[2];
    const ItemTr1& i1 = m.ItemsTr1[2];
    const ItemTr2& i2 = m.ItemsTr2[2];
    EXPECT_EQ(std::tie(i1.Type, i1.Room, i1.X, i1.Y, i1.Z, i1.Angle, i1.Intensity, i1.Flags),
              std::tie(fi.Type, fi.Room, fi.X, fi.Y, fi.Z, fi.Angle, fi.Intensity, fi.Flags));
    EXPECT_EQ(std::tie(i2.Type, i2.Room, i2.X, i2.Y, i2.Z, i2.Angle, i2.Intensity, i2.Flags),
              std::tie(fi.Type, fi.Room, fi.X, fi.Y, fi.Z, fi.Angle, fi.Intensity, fi.Flags));
    EXPECT_EQ(i2.Intensity2, tr2 ? fi.Intensity2 : 0);

    EXPECT_EQ(0, std::memcmp(m.LightMap, l.LightMap.data(), 8192));
    EXPECT_EQ(m.CinematicFrameCount, l.CinematicFrames.size() / 16);
    EXPECT_EQ(m.DemoDataCount, l.DemoData.size());
    EXPECT_EQ(0, std::memcmp(m.SoundMap, l.SoundMap.data(), l.SoundMap.size()));
    if (!tr2) {
        EXPECT_EQ(m.SoundMap[600], 0); // TR1 files carry only 512 bytes of it
    }
    EXPECT_EQ(m.SampleBytes, static_cast<int32_t>(l.Samples.size()));
    EXPECT_EQ(m.Samples, l.Samples);
    EXPECT_EQ(m.SampleIndexCount, static_cast<int32_t>(l.SampleIndices.size()));
    EXPECT_EQ(m.SampleIndices[2], l.SampleIndices[2]);
}

// Saving the items reads everything but the texture pages: their span is
// told from the file's first bytes alone, and the image holds every other
// block as a whole load does. A file that ends inside the pages is as short
// as it is for a whole load.
TEST_P(LevelRoundTrip, LoadingWithoutTexturePagesReadsEveryOtherBlock) {
    const int32_t version = GetParam();
    const FixtureLevel level = MakeFixtureLevel(version, 6);
    ASSERT_GT(level.TileCount, 0);
    FixtureOffsets offsets;
    const std::vector<uint8_t> bytes = LevelFileBytes(level, &offsets);
    const std::string path = WriteFixtureFile(bytes, NameFor(version));

    const ByteSpan pages = TexturePagesSpan(bytes.data(), TexturePagesHead, path);
    EXPECT_EQ(pages.From, FixtureOffset(offsets, "Tiles8"));
    EXPECT_EQ(pages.From + pages.Size, FixtureOffset(offsets, "Reserved"));

    auto whole = NewLevelImage();
    auto partial = NewLevelImage();
    ASSERT_EQ(LoadLevel(*whole, path), 0);
    ASSERT_EQ(LoadLevelWithoutTexturePages(*partial, path), 0);
    EXPECT_TRUE(partial->Tiles8.empty());
    EXPECT_TRUE(partial->Tiles16.empty());
    whole->Tiles8.clear();
    whole->Tiles16.clear();
    EXPECT_TRUE(*partial == *whole);

    const std::string cut =
        WriteFixtureFile(Head(bytes, pages.From + pages.Size / 2), NameFor(version, "cut"));
    try {
        LoadLevelWithoutTexturePages(*partial, cut);
        FAIL() << "no error";
    } catch (const IoError& e) {
        // The message, then the pages the file ends inside, by name.
        const std::string message = e.what();
        EXPECT_EQ(message.substr(0, message.find('\n')), cut + ": Read beyond end of file");
        EXPECT_NE(message.find("\n" + cut + ": "), std::string::npos) << message;
        EXPECT_NE(message.find("texture pages needs"), std::string::npos) << message;
        EXPECT_NE(message.find("the file ends at " + GroupedNumber(pages.From + pages.Size / 2)),
                  std::string::npos)
            << message;
    }
}

// The head tells the pages only when it holds a known version word and a
// page count the format allows.
TEST(LevelLoad, TexturePagesSpanOnlyFromAHeadThatTellsIt) {
    const auto head = [](uint32_t word, int32_t count, std::size_t countAt) {
        std::vector<uint8_t> bytes(TexturePagesHead, 0);
        std::memcpy(bytes.data(), &word, 4);
        std::memcpy(bytes.data() + countAt, &count, 4);
        return bytes;
    };
    struct Case {
        std::vector<uint8_t> Head;
        std::size_t Size, From, Pages;
    };
    const std::size_t tr2At = 4 + 768 + 1024;
    const std::vector<Case> cases = {
        {head(0x20, 3, 4), TexturePagesHead, 8, 3 * 65536},
        {head(0x2D, 2, tr2At), TexturePagesHead, tr2At + 4, 2 * (65536 + 131072)},
        {head(0xFF180038, 1, tr2At), TexturePagesHead, tr2At + 4, 65536 + 131072},
        {head(0x2D, 2, tr2At), tr2At + 2, 0, 0},  // the count cut off
        {head(0x99, 2, 4), TexturePagesHead, 0, 0}, // no level's word
        {head(0x20, 0, 4), TexturePagesHead, 0, 0}, // no pages
        {head(0x20, -5, 4), TexturePagesHead, 0, 0},
        {head(0x20, 40000, 4), TexturePagesHead, 0, 0}, // more than a level holds
    };
    for (const Case& c : cases) {
        const ByteSpan span = TexturePagesSpan(c.Head.data(), c.Size, "level.phd");
        EXPECT_EQ(span.From, c.From);
        EXPECT_EQ(span.Size, c.Pages);
    }
}

INSTANTIATE_TEST_SUITE_P(AllVersions, LevelRoundTrip,
                         ::testing::Values(LevelVersionTr1, LevelVersionTr1Gold, LevelVersionTr2,
                                           LevelVersionTr3),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

// Tables past anything a fixed capacity held: read whole, every table sized
// to its count, and saved byte for byte, the bytes after the last block too.
TEST_P(LevelRoundTrip, LargeLevelsReadAndSaveWhole) {
    const int32_t version = GetParam();
    const FixtureLevel level = MakeLargeFixtureLevel(version, 3);
    std::vector<uint8_t> bytes = LevelFileBytes(level);
    bytes.insert(bytes.end(), {1, 2, 3});
    const std::string in = WriteFixtureFile(bytes, NameFor(version, "large-in"));
    const std::string out = FixtureFolder() + "/" + NameFor(version, "large-out");

    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, in), 0);
    EXPECT_EQ(image->CinematicFrameCount, 600);
    EXPECT_EQ(image->CinematicFrames.size(), 600u);
    EXPECT_EQ(image->CameraCount, 34);
    EXPECT_EQ(image->FrameCount, 250000);
    EXPECT_EQ(image->Frames.size(), 250000u);
    EXPECT_EQ(image->Frames.back(), level.Frames.back());
    EXPECT_EQ(image->MeshDataCount, 228576);
    EXPECT_EQ(image->OverlapCount, 12711);
    EXPECT_EQ(image->FloorDataCount, 23289);
    EXPECT_EQ(image->FloorData.back(), level.FloorData.back());
    EXPECT_EQ(image->ItemCount, 403);
    EXPECT_EQ(image->ItemsTr1.size(), 403u);
    EXPECT_EQ(image->ItemsTr2.size(), 403u);
    EXPECT_EQ(image->BoxCount, 3000);
    EXPECT_EQ(image->BoxesTr1.size(), 3000u);
    EXPECT_EQ(image->Zones.size(), std::size_t(ZoneArrayCount(version)) * 3000u);
    ASSERT_EQ(image->RoomCount, 3);
    const LevelRoom& large = image->Rooms[2];
    EXPECT_EQ(large.LightCount, 20);
    EXPECT_EQ(large.LightsTr1.size(), 20u);
    EXPECT_EQ(large.LightsTr2.size(), 20u);
    EXPECT_EQ(large.StaticCount, 60);
    EXPECT_EQ(large.VertexCount, 2600);
    EXPECT_EQ(large.VerticesTr1.size(), 2600u);
    EXPECT_EQ(large.VerticesTr2.size(), 2600u);
    EXPECT_EQ(large.VerticesTr1.back().X, level.Rooms[2].Vertices.back().X);
    EXPECT_EQ(large.Rectangles.size(), 3500u);
    EXPECT_EQ(large.Triangles.size(), 1500u);

    ASSERT_EQ(SaveLevel(*image, out), 0);
    EXPECT_EQ(ReadWholeFile(out), bytes);
}

// Random valid levels, seeded so that a failure can be replayed.
TEST(LevelRandomRoundTrip, RandomLevelsOfEveryVersionSurviveLoadAndSave) {
    auto image = NewLevelImage();
    for (int32_t version = 1; version <= 4; ++version) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("version " + std::to_string(version) + " seed " + std::to_string(seed));
            const FixtureLevel level = MakeRandomFixtureLevel(version, seed);
            FixtureOffsets offsets;
            const std::vector<uint8_t> bytes = LevelFileBytes(level, &offsets);
            const std::string in = WriteFixtureFile(bytes, NameFor(version, "random-in"));
            const std::string out = FixtureFolder() + "/" + NameFor(version, "random-out");
            ASSERT_EQ(LoadLevel(*image, in), 0);
            ASSERT_EQ(image->RoomCount, level.Rooms.size());
            ASSERT_EQ(image->ItemCount, static_cast<int32_t>(level.Items.size()));
            ASSERT_EQ(SaveLevel(*image, out), 0);
            ASSERT_EQ(ReadWholeFile(out), bytes); // trailing bytes and all
        }
    }
}

TEST(LevelVersionByName, Tr1PaletteFollowsTheOutputName) {
    const FixtureLevel phd = MakeFixtureLevel(LevelVersionTr1, 3);
    FixtureLevel tub = phd;
    tub.Version = LevelVersionTr1Gold;
    auto image = NewLevelImage();

    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(phd), "a.phd")), 0);
    EXPECT_EQ(image->LevelVersion, LevelVersionTr1);
    const std::string asTub = FixtureFolder() + "/out.TUB";
    ASSERT_EQ(SaveLevel(*image, asTub), 0);
    EXPECT_EQ(ReadWholeFile(asTub), LevelFileBytes(tub));

    // Only ".TUB" and ".tub" make a TUB file: "Tub" does not.
    ASSERT_EQ(LoadLevel(*image, asTub), 0);
    EXPECT_EQ(image->LevelVersion, LevelVersionTr1Gold);
    const std::string asPhd = FixtureFolder() + "/out.Tub";
    ASSERT_EQ(SaveLevel(*image, asPhd), 0);
    EXPECT_EQ(ReadWholeFile(asPhd), LevelFileBytes(phd));
    ASSERT_EQ(LoadLevel(*image, asPhd), 0);
    EXPECT_EQ(image->LevelVersion, LevelVersionTr1);

    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(tub), "x.tub.bak")), 0);
    EXPECT_EQ(image->LevelVersion, LevelVersionTr1Gold);
}

// Only the file's own name tells the TR1 layout, never a folder it lies in;
// a file whose content reads to its end only in the other layout is read in
// that one. The cases: file content, name, the layout read.
TEST(LevelVersionByName, Tr1LayoutByTheFilesOwnNameThenByItsContent) {
    const FixtureLevel phd = MakeFixtureLevel(LevelVersionTr1, 8);
    FixtureLevel tub = phd;
    tub.Version = LevelVersionTr1Gold;
    FixtureLevel phdTrailing = phd;
    phdTrailing.Trailing = {9, 9, 9};
    const std::string folder = FixtureFolder();
    std::filesystem::create_directories(folder + "/old.tubes");
    std::filesystem::create_directories(folder + "/set.TUB");
    struct Case {
        const char* name;
        const FixtureLevel& level;
        std::string file;
        int32_t version;
    };
    const Case cases[] = {
        {"PHD in a folder named .tub", phd, "old.tubes/level.phd", LevelVersionTr1},
        {"PHD in a folder named .TUB", phd, "set.TUB/level.phd", LevelVersionTr1},
        {"TUB in a folder named .tub", tub, "old.tubes/level.tub", LevelVersionTr1Gold},
        {"TUB content under a PHD name", tub, "misnamed.phd", LevelVersionTr1Gold},
        {"PHD content under a TUB name", phd, "misnamed.TUB", LevelVersionTr1},
        {"PHD with trailing bytes", phdTrailing, "trailing.phd", LevelVersionTr1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = LevelFileBytes(c.level);
        auto image = NewLevelImage();
        ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(bytes, c.file)), 0);
        EXPECT_EQ(image->LevelVersion, c.version);
        EXPECT_EQ(0, std::memcmp(image->Palette8, c.level.Palette8.data(), 768));
        EXPECT_EQ(image->CameraCount, static_cast<int32_t>(c.level.Cameras.size() / 16));
        EXPECT_EQ(image->Trailing, c.level.Trailing);
        // The writer places the palette by the name it writes under: the
        // same kind of name gives the content's own layout back.
        const std::string out = folder + "/old.tubes/again" + (c.version == 2 ? ".tub" : ".phd");
        ASSERT_EQ(SaveLevel(*image, out), 0);
        EXPECT_EQ(ReadWholeFile(out), bytes);
    }
}

TEST(LevelVersionByName, Tr3WordsLoadAlike) {
    FixtureLevel l = MakeFixtureLevel(LevelVersionTr3, 4);
    auto a = NewLevelImage();
    auto b = NewLevelImage();
    l.VersionWord = VersionWordTr3a;
    ASSERT_EQ(LoadLevel(*a, WriteFixtureFile(LevelFileBytes(l), "a.tr2")), 0);
    l.VersionWord = VersionWordTr3b;
    ASSERT_EQ(LoadLevel(*b, WriteFixtureFile(LevelFileBytes(l), "b.tr2")), 0);
    EXPECT_EQ(a->LevelVersion, LevelVersionTr3);
    EXPECT_EQ(b->LevelVersion, LevelVersionTr3);
    b->VersionWord = VersionWordTr3a;
    EXPECT_TRUE(*a == *b);
}

TEST(LevelLoad, ZeroRoomsGoesOnWithTheFloorData) {
    FixtureLevel l = MakeFixtureLevel(LevelVersionTr2, 2);
    l.Rooms.clear();
    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(l), "empty.tr2")), 0);
    EXPECT_EQ(image->RoomCount, 0);
    EXPECT_EQ(image->FloorDataCount, static_cast<int32_t>(l.FloorData.size()));
    EXPECT_EQ(image->SampleIndexCount, static_cast<int32_t>(l.SampleIndices.size()));
}

TEST(LevelLoad, MissingFileAndUnknownWordLeaveAZeroImage) {
    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(MakeFixtureLevel(3)), "z.tr2")), 0);
    EXPECT_EQ(LoadLevel(*image, FixtureFolder() + "/no-such.tr2"), 1);
    EXPECT_TRUE(AllZero(*image));

    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(MakeFixtureLevel(1)), "z.phd")), 0);
    FixtureLevel odd = MakeFixtureLevel(LevelVersionTr2);
    odd.VersionWord = 33;
    EXPECT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(odd), "odd.tr2")), 2);
    EXPECT_TRUE(AllZero(*image));
}

TEST(LevelSave, DataWordsAreRecomputed) {
    // 100 vertices, 50 rectangles, 10 triangles, no sprites: 894 words in the
    // TR2 form, 694 in the TR1 form.
    for (const auto& [version, expected] :
         {std::pair{LevelVersionTr2, 894u}, {LevelVersionTr1, 694u}}) {
        FixtureLevel l = MakeFixtureLevel(version);
        FixtureRoom& room = l.Rooms[0];
        room.Vertices.resize(100);
        room.Rectangles.resize(50);
        room.Triangles.resize(10);
        room.Sprites.clear();
        room.DataWords = 7; // a stored value that disagrees
        FixtureOffsets offsets;
        const std::vector<uint8_t> bytes = LevelFileBytes(l, &offsets);
        auto image = NewLevelImage();
        ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(bytes, NameFor(version, "dw"))), 0);
        EXPECT_EQ(image->Rooms[0].DataWords, 7u);
        image->ZoneCount = 0; // the writer sets it from the boxes
        const std::string out = FixtureFolder() + "/" + NameFor(version, "dw-out");
        ASSERT_EQ(SaveLevel(*image, out), 0);
        EXPECT_EQ(image->Rooms[0].DataWords, expected);
        EXPECT_EQ(image->ZoneCount, 2);

        room.DataWords.reset();
        EXPECT_EQ(FixtureDataWords(room, version), expected);
        EXPECT_EQ(ReadWholeFile(out), Head(LevelFileBytes(l), bytes.size()));
    }
}

TEST(LevelSave, UnknownWordCreatesAndChangesNoFile) {
    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(MakeFixtureLevel(3)), "u.tr2")), 0);
    image->VersionWord = 46;
    const std::string fresh = FixtureFolder() + "/never-made.tr2";
    EXPECT_EQ(SaveLevel(*image, fresh), 2);
    EXPECT_EQ(image->VersionWord, 0u);
    EXPECT_FALSE(std::filesystem::exists(fresh));

    const std::string existing = WriteFixtureFile({1, 2, 3}, "existing.tr2");
    EXPECT_EQ(SaveLevel(*image, existing), 2);
    EXPECT_EQ(ReadWholeFile(existing), (std::vector<uint8_t>{1, 2, 3}));
}

} // namespace

namespace {

// A loaded level does not depend on its file staying as it was: the file may
// be replaced (as karvelt /R and a rebuild do) and the image still saves what
// was read; a change to a block of the image changes the output only, never
// the file it was read from.
TEST(LevelBlocks, TheImageOutlivesItsFileAndChangesStayInTheImage) {
    FixtureOffsets offsets;
    const FixtureLevel level = MakeFixtureLevel(LevelVersionTr2, 7);
    const std::vector<uint8_t> original = LevelFileBytes(level, &offsets);
    const std::string in = WriteFixtureFile(original, "source.tr2");
    const std::string out = FixtureFolder() + "/copy.tr2";

    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, in), 0);
    const std::vector<uint8_t> replacement(1000, 0x5A);
    WriteFileAtomically(in, replacement);
    ASSERT_EQ(SaveLevel(*image, out), 0);
    EXPECT_EQ(ReadWholeFile(out), original);

    image->Tiles16[3] ^= 0xFF;
    image->Trailing = std::vector<uint8_t>{1, 2, 3};
    ASSERT_EQ(SaveLevel(*image, out), 0);
    std::vector<uint8_t> changed = original;
    changed[FixtureOffset(offsets, "Tiles16") + 3] ^= 0xFF;
    changed.insert(changed.end(), {1, 2, 3});
    EXPECT_EQ(ReadWholeFile(out), changed);
    EXPECT_EQ(ReadWholeFile(in), replacement);

    // Loading the saved file gives the changed image again.
    auto again = NewLevelImage();
    ASSERT_EQ(LoadLevel(*again, out), 0);
    EXPECT_EQ(*again, *image);
    ClearLevelImage(*image);
    EXPECT_TRUE(AllZero(*image));
}

} // namespace

// A TUB level named .phd reads in the TUB layout (the other one does not fit
// it), and a save in the layout read writes it back byte for byte.
TEST(LevelVersionByName, SaveAsReadKeepsATubNamedPhdInItsLayout) {
    FixtureLevel tub = MakeFixtureLevel(LevelVersionTr1, 3);
    tub.Version = LevelVersionTr1Gold;
    const std::string path = WriteFixtureFile(LevelFileBytes(tub), "gold.phd");
    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, path), 0);
    ASSERT_EQ(image->LevelVersion, LevelVersionTr1Gold);
    ASSERT_EQ(SaveLevelAsRead(*image, path), 0);
    EXPECT_EQ(ReadWholeFile(path), LevelFileBytes(tub));
}
