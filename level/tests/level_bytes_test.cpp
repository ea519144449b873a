#include "file_io.h"
#include "level_fixture.h"
#include "level_io.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Level files spelled out byte by byte, to pin the layout without the fixture
// builder in between.

namespace {

struct Bytes {
    std::vector<uint8_t> B;
    Bytes& U8(std::initializer_list<uint8_t> v) {
        B.insert(B.end(), v);
        return *this;
    }
    Bytes& U16(uint16_t v) { return U8({uint8_t(v), uint8_t(v >> 8)}); }
    Bytes& U32(uint32_t v) { return U16(uint16_t(v)).U16(uint16_t(v >> 16)); }
    Bytes& Fill(std::size_t n, uint8_t v) {
        B.insert(B.end(), n, v);
        return *this;
    }
};

// An empty TR1 level (no pages, rooms or records) is 9582 bytes: the word,
// the page count, the reserved long, a uint16 room count, 20 int32 counts,
// the light map, the palette, two uint16 counts, the 512-byte sound map and
// three int32 counts. TR2 adds both palettes at the start, drops the sample
// count and has a 740-byte sound map.
TEST(LevelBytes, EmptyLevelsHaveTheirExactSize) {
    const std::size_t tr1 = 4 + 4 + 4 + 2 + 20 * 4 + 8192 + 768 + 2 + 2 + 512 + 3 * 4;
    EXPECT_EQ(tr1, 9582u);
    const std::size_t tr2 = 4 + 768 + 1024 + 4 + 4 + 2 + 20 * 4 + 8192 + 2 + 2 + 740 + 2 * 4;
    auto image = NewLevelImage();
    for (int32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        FixtureLevel l;
        l.Version = version;
        l.VersionWord = version <= 2 ? 32 : 45;
        const std::vector<uint8_t> bytes = LevelFileBytes(l);
        EXPECT_EQ(bytes.size(), version <= 2 ? tr1 : tr2);
        // Every count zero: nothing is read or written but the counts and the
        // fixed blocks.
        const std::string name = version == 2 ? "empty.tub" : "empty.phd";
        ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(bytes, name)), 0);
        EXPECT_EQ(image->LevelVersion, version <= 2 ? version : LevelVersionTr2);
        EXPECT_EQ(image->RoomCount, 0);
        EXPECT_TRUE(image->Tiles8.empty());
        const std::string out = FixtureFolder() + "/empty-out-" + name;
        ASSERT_EQ(SaveLevel(*image, out), 0);
        EXPECT_EQ(ReadWholeFile(out), bytes);
    }
}

// A TR3 level with one room holding one vertex and a 1 x 1 sector grid, one
// item and one box, typed in by hand.
TEST(LevelBytes, HandTypedTr3LevelLoadsAndSavesBack) {
    Bytes f;
    f.U32(0xFF080038).Fill(768, 0x01).Fill(1024, 0x02); // word, palettes
    f.U32(0).U8({9, 8, 7, 6});                          // no pages, reserved
    f.U16(1);                                           // one room
    f.U32(1024).U32(2048).U32(0).U32(0xFFFFF000).U32(10);
    f.U16(1).U16(1).U16(2).U16(3).U16(4).U16(5).U16(6); // vertex: x y z light attr colour
    f.U16(0).U16(0).U16(0).U16(0);                      // rectangles, triangles, sprites, portals
    f.U16(1).U16(1);                                    // 1 x 1 sectors
    f.U16(0x0102).U16(0xFFFF).U8({255, 0xFE, 3, 0xEC});
    f.U8({0x11, 0x22}).U16(0x3344);         // ambient, light word 1 (no word 2 in TR3)
    f.U16(0).U16(0).U16(0xFFFF).U8({5, 6}); // lights, statics, alternate, flags
    f.U8({0xA, 0xB, 0xC});                  // TR3 extra
    f.U32(2).U16(0x0007).U16(0x8000);       // floor data
    for (int i = 0; i < 10; ++i)            // mesh data .. static meshes
        f.U32(0);
    f.U32(0).U32(0).U32(0).U32(0); // sprite textures, sequences, cameras, sound sources
    f.U32(1).U8({1, 2, 3, 4}).U16(0xFF00).U16(7); // one box, in sectors
    f.U32(0);                                     // overlaps
    f.Fill(20, 0x5A);                             // one zone record, no count
    f.U32(0);                                     // animated textures
    f.U32(1).Fill(20, 0x77);                      // object textures stand here in TR3
    f.U32(1).U16(0).U16(0).U32(1024).U32(256).U32(2048).U16(0x4000).U16(0xFFFF).U16(9).U16(1);
    f.Fill(8192, 0x03);                     // light map
    f.U16(0).U16(0).Fill(740, 0x04).U32(0); // cinematics, demo, sound map, details
    f.U32(1).U32(0xCAFEBABE);               // sample indices
    const std::vector<uint8_t> file = f.B;

    auto image = NewLevelImage();
    ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(file, "hand.tr2")), 0);
    const LevelImage& m = *image;
    EXPECT_EQ(m.LevelVersion, LevelVersionTr3);
    EXPECT_EQ(m.ReservedLong[0], 9);
    ASSERT_EQ(m.RoomCount, 1);
    const LevelRoom& r = m.Rooms[0];
    EXPECT_EQ(r.Z, 2048);
    EXPECT_EQ(r.YTop, -4096);
    EXPECT_EQ(r.VerticesTr2[0].Colour, 6);
    EXPECT_EQ(r.VerticesTr1[0].Light, 4);
    EXPECT_EQ(r.Grid.Sectors[0].FloorDataIndex, 0x0102);
    EXPECT_EQ(r.Grid.Sectors[0].Floor, -2);
    EXPECT_EQ(r.Grid.Sectors[0].RoomAbove, 3);
    EXPECT_EQ(r.Grid.Sectors[0].Ceiling, -20);
    EXPECT_EQ(r.LightWord1, 0x3344);
    EXPECT_EQ(r.AlternateRoom, -1);
    EXPECT_EQ(r.RoomFlags[1], 6);
    EXPECT_EQ(r.Tr3Extra[2], 0xC);
    EXPECT_EQ(m.FloorData[1], 0x8000);
    EXPECT_EQ(m.BoxesTr2[0].Xmax, 4);
    EXPECT_EQ(m.BoxesTr2[0].TrueFloor, -256);
    EXPECT_EQ(m.ZoneCount, 1);
    ASSERT_EQ(m.Zones.size(), 10u); // five normal and five flipped arrays, one word each
    EXPECT_EQ(m.Zones[9] >> 8, 0x5A);
    EXPECT_EQ(m.ObjectTextureCount, 1);
    EXPECT_EQ(m.ItemsTr2[0].Z, 2048);
    EXPECT_EQ(m.ItemsTr2[0].Intensity2, 9);
    EXPECT_EQ(m.ItemsTr1[0].Flags, 1);
    EXPECT_EQ(m.SoundMap[739], 4);
    EXPECT_EQ(m.SampleIndices[0], 0xCAFEBABEu);

    // DataWords 10 is 6 * 1 + 4: the file comes back unchanged.
    const std::string out = FixtureFolder() + "/hand-out.tr2";
    ASSERT_EQ(SaveLevel(*image, out), 0);
    EXPECT_EQ(ReadWholeFile(out), file);
}

// The writer writes the table of the output's form and converts nothing:
// changes to the other form's table do not reach the file.
TEST(LevelBytes, WriterWritesOnlyTheFilesForm) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr2}) {
        SCOPED_TRACE(version);
        const bool tr2 = version == LevelVersionTr2;
        FixtureLevel l = MakeFixtureLevel(version, 6);
        const std::string name = tr2 ? "form.tr2" : "form.phd";
        auto image = NewLevelImage();
        ASSERT_EQ(LoadLevel(*image, WriteFixtureFile(LevelFileBytes(l), name)), 0);

        LevelImage& m = *image;
        (tr2 ? m.ItemsTr1[0].X : m.ItemsTr2[0].X) = 12345;
        (tr2 ? m.Rooms[0].VerticesTr1[0].Y : m.Rooms[0].VerticesTr2[0].Y) = 77;
        (tr2 ? m.ItemsTr2[1].X : m.ItemsTr1[1].X) = -5;
        (tr2 ? m.Rooms[1].VerticesTr2[2].Z : m.Rooms[1].VerticesTr1[2].Z) = 99;
        l.Items[1].X = -5;
        l.Rooms[1].Vertices[2].Z = 99;

        const std::string out = FixtureFolder() + "/out-" + name;
        ASSERT_EQ(SaveLevel(m, out), 0);
        EXPECT_EQ(ReadWholeFile(out), LevelFileBytes(l));
    }
}

} // namespace
