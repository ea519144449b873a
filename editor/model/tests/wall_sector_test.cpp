/*
 * Runs IsWallSector over a table of cases that vary the heights, the neighbour rooms and the link
 * kind of the middle sector in a 3 x 3 room, then asks about places off the grid.
 */
#include "../wall_sector.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WallSector, OnlyAClosedSectorWithNoWayOutIsAWall) {
    const struct {
        const char* Name;
        int8_t Floor, Ceiling;
        uint8_t Below, Above;
        int32_t LinkKind;
        bool Wall;
    } cases[] = {
        {"open floor", 0, -8, 255, 255, 0, false},
        {"floor meets ceiling", -8, -8, 255, 255, 0, true},
        {"floor meets ceiling, vertical link kind, no rooms", -8, -8, 255, 255, 1, true},
        {"room below", -8, -8, 1, 255, 1, false},
        {"room above", -8, -8, 255, 1, 1, false},
        {"side portal to room 2", -8, -8, 255, 1, 2, false},
    };
    for (const auto& c : cases) {
        // A new room for each case keeps the values of the last one out.
        auto room = std::make_unique<Room>();
        room->Grid.SectorsX = 3;
        room->Grid.SectorsZ = 3;
        for (LevelSector& s : room->Grid.Sectors)
            s.RoomBelow = s.RoomAbove = 255;
        // Counted from 0 this is column 1, row 1, so the index is 4 whichever axis runs first.
        const int index = 1 * 3 + 1; // sector (2, 2)
        LevelSector& sector = room->Grid.Sectors[index];
        sector.Floor = c.Floor;
        sector.Ceiling = c.Ceiling;
        sector.RoomBelow = c.Below;
        sector.RoomAbove = c.Above;
        room->RoomSectors[index].LinkKind = c.LinkKind;
        EXPECT_EQ(IsWallSector(*room, 2, 2), c.Wall) << c.Name;
        // Off the grid there is no sector to warn of.
        EXPECT_FALSE(IsWallSector(*room, 4, 2)) << c.Name;
        // Sectors count from 1, so row 0 is already outside.
        EXPECT_FALSE(IsWallSector(*room, 2, 0)) << c.Name;
    }
}

} // namespace
