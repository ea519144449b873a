/*
 * Checks the TR2 records derived from hand-filled TR1 ones in a fresh level image. Each test sets
 * the version and counts, sizes the tables by them, writes the TR1 records, runs DeriveTr2Forms
 * and reads the result back. The vertex test goes through a table of versions, room flags and
 * lights; the other compares one item byte by byte and one box field by field.
 */
#include "builder/tr2_forms.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Tr2Forms, VerticesGetColourAndAttributesByVersion) {
    struct Case {
        int32_t version;
        uint8_t flags;
        int16_t light;
        uint16_t colour, attributes;
    };
    // Only the light's high byte reaches the colour: 31 * 256 + 0x55 gives 31 - 31 = 0, and the
    // 0x55 leaves no trace. Outside TR3 neither light nor flags matter.
    const Case cases[] = {
        {LevelVersionTr3, 0x00, 0, 0x7FFF, 0x0010},
        {LevelVersionTr3, 0x01, 16 * 256, 0x3DEF, 0x2000},
        {LevelVersionTr3, 0x80, 31 * 256 + 0x55, 0x0000, 0x2000},
        {LevelVersionTr3, 0x08, 32 * 256, 0xFFFF, 0x0010}, // 31 - 32 in 16 bits
        {LevelVersionTr2, 0x01, 16 * 256, 0xFFFF, 0x0000},
        {LevelVersionTr1, 0x00, 8 * 256, 0xFFFF, 0x0000},
    };
    for (const Case& c : cases) {
        auto image = NewLevelImage();
        image->LevelVersion = c.version;
        image->RoomCount = 1;
        FitTablesToCounts(*image);
        LevelRoom& room = image->Rooms[0];
        room.RoomFlags[0] = c.flags;
        room.VertexCount = 1;
        room.VerticesTr1.resize(1);
        room.VerticesTr1[0] = VertexTr1{-5, 32767, 1024, c.light};
        DeriveTr2Forms(*image);
        const VertexTr2& v = room.VerticesTr2[0];
        EXPECT_EQ(v.X, -5);
        EXPECT_EQ(v.Y, 32767);
        EXPECT_EQ(v.Z, 1024);
        EXPECT_EQ(v.Light, c.light);
        EXPECT_EQ(v.Colour, c.colour) << c.version << " " << c.light;
        EXPECT_EQ(v.Attributes, c.attributes) << c.version << " " << int(c.flags);
        // -1 is the word 0xFFFF read as signed 16 bits.
        EXPECT_EQ(room.LightWord1, c.version == LevelVersionTr3 ? 0 : -1);
        EXPECT_EQ(room.LightWord2, 3);
    }
}

TEST(Tr2Forms, ItemsAndBoxes) {
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr2;
    image->ItemCount = 1;
    image->BoxCount = image->ZoneCount = 1;
    FitTablesToCounts(*image);
    image->ItemsTr1[0] = ItemTr1{7, 2, 3584, 16000, -1536, 0x4000, -1, 0x3E00};
    // Set before the call because the TR1 item has no such value to derive it from; it must
    // survive as bytes 0x34, 0x12.
    image->ItemsTr2[0].Intensity2 = 0x1234;
    image->BoxesTr1[0] = BoxTr1{3072, 8192, 1024, 4095, -768, 0};
    DeriveTr2Forms(*image);

    // Checked against the 24-byte layout: type, room, x, y, z, angle,
    // intensity, intensity2, flags.
    uint8_t bytes[24];
    std::memcpy(bytes, &image->ItemsTr2[0], 24);
    // Low byte first: 3584 is 0x0E00 and reads 00 0E, -1536 reads 00 FA FF FF.
    const uint8_t expected[24] = {7,    0,    2,    0,    0x00, 0x0E, 0,    0,
                                  0x80, 0x3E, 0,    0,    0x00, 0xFA, 0xFF, 0xFF,
                                  0x00, 0x40, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x3E};
    EXPECT_EQ(std::memcmp(bytes, expected, 24), 0);

    const BoxTr2& box = image->BoxesTr2[0];
    EXPECT_EQ(box.Zmin, 3);
    EXPECT_EQ(box.Zmax, 8);
    EXPECT_EQ(box.Xmin, 1);
    EXPECT_EQ(box.Xmax, 3); // 4095 div 1024
    EXPECT_EQ(box.TrueFloor, -768);
    EXPECT_EQ(box.OverlapIndex, 0);
}

} // namespace
