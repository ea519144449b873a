#include "../sector_marks.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SectorMarks, FloorHeightAndTheWayEachShapeFalls) {
    auto room = std::make_unique<Room>();
    room->Grid.SectorsX = 3;
    room->Grid.SectorsZ = 3;
    LevelSector& level = room->Grid.Sectors[1 * 3 + 1]; // sector (2, 2)
    level.Floor = -4;                                   // editor height 131
    level.Ceiling = -12;
    // Shapes 5 to 10 slope along z (the left/right view's), 11 to 16 along
    // x; the corners are south-west, south-east, north-east, north-west.
    const struct {
        int Shape, X, Z;
    } cases[] = {{1, 0, 0},  {4, 0, 0},  {5, 0, 1},   {6, 0, 1},  {7, 0, -1}, {8, 0, -1},
                 {9, 0, 1},  {10, 0, -1}, {11, -1, 0}, {12, -1, 0}, {13, 1, 0}, {14, 1, 0},
                 {15, -1, 0}, {16, 1, 0}};
    for (const auto& c : cases) {
        room->RoomSectors[1 * 3 + 1].FloorShape = static_cast<uint8_t>(c.Shape);
        const SectorMark mark = MarkOfSector(*room, 2, 2);
        EXPECT_TRUE(mark.Open);
        EXPECT_EQ(mark.FloorHeight, 131);
        EXPECT_EQ(mark.DownhillX, c.X) << "shape " << c.Shape;
        EXPECT_EQ(mark.DownhillZ, c.Z) << "shape " << c.Shape;
    }
    // A wall, a sector off the grid and a damaged shape number.
    level.Floor = level.Ceiling;
    EXPECT_FALSE(MarkOfSector(*room, 2, 2).Open);
    EXPECT_FALSE(MarkOfSector(*room, 4, 1).Open);
    room->RoomSectors[1 * 3 + 1].FloorShape = 99;
    EXPECT_EQ(MarkOfSector(*room, 2, 2).DownhillX, 0);
}

} // namespace
