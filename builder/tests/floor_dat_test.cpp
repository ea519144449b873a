#include "builder/floor_dat.h"
#include "builder/room_geometry.h"

#include "level/file_io.h"
#include "level/sector_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// The slant arguments written out by hand from the shape table's corners
// (floor: x = hB - hA, z = hD - hA; ceiling: x = hA - hB, z = hD - hA; in
// units of 256; x in the low byte, z in the high byte).
constexpr uint16_t HandFloorArgument[9] = {0,      0xFE00, 0x0200, 0xFC00, 0x0400,
                                           0x0002, 0x00FE, 0x0004, 0x00FC};
constexpr uint16_t HandCeilingArgument[9] = {0,      0xFE00, 0x0200, 0xFC00, 0x0400,
                                             0x00FE, 0x0002, 0x00FC, 0x0004};

TEST(FloorDat, WordsFollowTheIndexGrid) {
    std::vector<uint16_t> expected(289, 0);
    for (int f = 1; f <= 8; ++f) {
        expected[1 + 2 * (f - 1)] = 0x8002;
        expected[2 + 2 * (f - 1)] = HandFloorArgument[f];
    }
    for (int c = 1; c <= 8; ++c) {
        expected[17 + 2 * (c - 1)] = 0x8003;
        expected[18 + 2 * (c - 1)] = HandCeilingArgument[c];
    }
    for (int f = 1; f <= 8; ++f)
        for (int c = 1; c <= 8; ++c) {
            const int at = 33 + 4 * (8 * (f - 1) + (c - 1));
            expected[at] = 0x0002;
            expected[at + 1] = HandFloorArgument[f];
            expected[at + 2] = 0x8003;
            expected[at + 3] = HandCeilingArgument[c];
        }
    EXPECT_EQ(FloorDatWords(), expected);
}

TEST(FloorDat, BuildWritesTheWordsLittleEndianBesideThePrograms) {
    // Tests run in <build>/bin, where the build put floor.dat.
    const std::vector<uint8_t> bytes = ReadWholeFile("floor.dat");
    ASSERT_EQ(bytes.size(), 578u);
    const std::vector<uint16_t> words = FloorDatWords();
    for (std::size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(bytes[2 * i] | bytes[2 * i + 1] << 8, words[i]) << "word " << i;
    // Spot checks against hand-assembled bytes: the first floor slant and the
    // last pair's ceiling slant.
    EXPECT_EQ(bytes[2], 0x02);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(bytes[4], 0x00);
    EXPECT_EQ(bytes[5], 0xFE);
    EXPECT_EQ(bytes[574], 0x03);
    EXPECT_EQ(bytes[575], 0x80);
    EXPECT_EQ(bytes[576], 0x04);
    EXPECT_EQ(bytes[577], 0x00);
}

// The game's reading of a sector's list: the floor and ceiling slant
// arguments, each absent when the list has no such entry.
struct Slants {
    std::optional<uint16_t> Floor, Ceiling;
};

Slants ReadSlants(const std::vector<uint16_t>& words, std::size_t at) {
    Slants s;
    if (at == 0)
        return s;
    for (;;) {
        const uint16_t setup = words.at(at);
        EXPECT_EQ(setup & 0x7FE0, 0) << "sub-function and reserved bits at " << at;
        const int function = setup & 0x1F;
        if (function == 2)
            s.Floor = words.at(at + 1);
        else if (function == 3)
            s.Ceiling = words.at(at + 1);
        else
            ADD_FAILURE() << "function " << function << " at " << at;
        if (setup & 0x8000)
            return s;
        at += 2;
    }
}

// The games' height formulas at (dx, dz) inside a sector; >> is arithmetic.
int GameFloorY(int floorByte, std::optional<uint16_t> argument, int dx, int dz) {
    const int sx = argument ? int8_t(*argument & 0xFF) : 0;
    const int sz = argument ? int8_t(*argument >> 8) : 0;
    return 256 * floorByte - ((sx * (sx > 0 ? dx - 1023 : dx)) >> 2) -
           ((sz * (sz > 0 ? dz - 1023 : dz)) >> 2);
}

int GameCeilingY(int ceilingByte, std::optional<uint16_t> argument, int dx, int dz) {
    const int sx = argument ? int8_t(*argument & 0xFF) : 0;
    const int sz = argument ? int8_t(*argument >> 8) : 0;
    return 256 * ceilingByte - ((sx * (sx < 0 ? dx - 1023 : dx)) >> 2) +
           ((sz * (sz > 0 ? dz - 1023 : dz)) >> 2);
}

// For every floor shape under every ceiling shape, at heights the room editor
// gives them, the mesh the build generates and the slopes the game computes
// from floor.dat meet at the four corners of the sector (within one unit:
// the game's corner is one unit inside the sector, at 1023).
TEST(FloorDat, SlantsMatchTheGeneratedSurfacesForEveryShape) {
    const std::vector<uint16_t> words = FloorDatWords();
    // Sector corners A, B, C, D as world offsets and as the game's (dx, dz).
    const int cornerX[4] = {0, 1024, 1024, 0}, cornerZ[4] = {0, 0, 1024, 1024};
    const int gameX[4] = {0, 1023, 1023, 0}, gameZ[4] = {0, 0, 1023, 1023};

    for (int rows : {9, 20}) // the editor's height row of the floor
        for (int floorShape = 1; floorShape <= 16; ++floorShape)
            for (int ceilingShape = 1; ceilingShape <= 16; ++ceilingShape) {
                SCOPED_TRACE("floor shape " + std::to_string(floorShape) + ", ceiling shape " +
                             std::to_string(ceilingShape) + ", row " + std::to_string(rows));
                const ShapeEntry& fs = ShapeTable.Entries[floorShape - 1];
                const ShapeEntry& cs = ShapeTable.Entries[ceilingShape - 1];
                // The room editor's heights for a click in row r (8-bit).
                const uint8_t hF = uint8_t(4 * rows - 5 + fs.Steps);
                const uint8_t hC = uint8_t(4 * (rows + 6) - 1 - cs.Steps);

                // A 3 x 3 room whose solid ring surrounds one open sector.
                auto room = std::make_unique<Room>();
                room->Grid.SectorsX = room->Grid.SectorsZ = 3;
                for (int i = 0; i < 9; ++i) {
                    room->Grid.Sectors[i] =
                        LevelSector{0, 0xFFFF, 255, ToGameHeight(hC), 255, ToGameHeight(hC)};
                    room->RoomSectors[i].FloorShape = room->RoomSectors[i].CeilingShape = 1;
                    for (int slot = 0; slot < 5; ++slot)
                        room->RoomSectors[i].FloorTextures[slot] =
                            room->RoomSectors[i].CeilingTextures[slot] = -1;
                }
                LevelSector& centre = room->Grid.Sectors[4];
                centre.Floor = ToGameHeight(hF);
                RoomSector& open = room->RoomSectors[4];
                open.FloorShape = uint8_t(floorShape);
                open.CeilingShape = uint8_t(ceilingShape);
                open.FloorTextures[TexSurface] = 1;
                open.CeilingTextures[TexSurface] = 2;

                auto faces = NewFaceList();
                GenerateRoomFaces(*faces, room->Grid, room->RoomSectors, ShapeTable, false);
                const RoomFace* floor = nullptr;
                const RoomFace* ceiling = nullptr;
                for (int i = 0; i < faces->Count; ++i)
                    (faces->Faces[i].Texture == 1 ? floor : ceiling) = &faces->Faces[i];
                ASSERT_TRUE(floor && ceiling);

                const Slants slants = ReadSlants(words, FloorDataIndexGrid[fs.SlopeId][cs.SlopeId]);
                EXPECT_EQ(slants.Floor.has_value(), fs.SlopeId != 0);
                EXPECT_EQ(slants.Ceiling.has_value(), cs.SlopeId != 0);

                for (int k = 0; k < 4; ++k) {
                    auto meshY = [&](const RoomFace* face) {
                        for (const FacePoint& p : face->P)
                            if (p.X == 1024 + cornerX[k] && p.Z == 1024 + cornerZ[k])
                                return int(p.Y);
                        ADD_FAILURE() << "corner " << k << " missing";
                        return 0;
                    };
                    const int floorY = GameFloorY(centre.Floor, slants.Floor, gameX[k], gameZ[k]);
                    const int ceilingY =
                        GameCeilingY(centre.Ceiling, slants.Ceiling, gameX[k], gameZ[k]);
                    EXPECT_LE(std::abs(floorY - meshY(floor)), 1) << "floor corner " << k;
                    EXPECT_LE(std::abs(ceilingY - meshY(ceiling)), 1) << "ceiling corner " << k;
                }
            }
}

} // namespace
