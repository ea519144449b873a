// Placing on a project room's floor: flat sectors at their floor byte, sloped
// ones along the slope their shape gives, the room found from the point.

#include "builder/item_placement.h"
#include "editor/model/items_rooms.h"
#include "two_rooms_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PlacementTest : TwoRoomsTest {
    LevelSector& Sector(int x, int z) { return SectorOf(0, x, z); }
};

TEST_F(PlacementTest, AnItemOnAFlatSectorStandsAtItsCentreOnItsFloor) {
    Sector(3, 4).Floor = -6;
    const FloorPoint centre = SectorCentre(project->Rooms[0], 3, 4);
    const RoomArea area = AreaOfRoom(project->Rooms[0]);
    EXPECT_EQ(centre.X, area.X0 + 2 * 1024 + 512);
    EXPECT_EQ(centre.Z, area.Z0 + 3 * 1024 + 512);
    const PlacedItem item = NewItemOnFloor(*project, 0, 12, centre.X, centre.Z);
    EXPECT_EQ(item.Type, 12);
    EXPECT_EQ(item.Room, 0);
    EXPECT_EQ(item.Y, -6 * 256);
    EXPECT_EQ(item.Intensity1, -1);
    EXPECT_EQ(item.Flags, 0);
}

// Along every slope the floor.dat lists give, the floor's height at the
// sector's corners differs as the shape table's corner heights do (higher
// corners have smaller y), and the centre lies halfway.
TEST_F(PlacementTest, OnASlopedSectorTheFloorFollowsTheShapesCorners) {
    for (const ShapeEntry& shape : ShapeTable.Entries) {
        const int slope = shape.SlopeId;
        if (slope < 1 || slope > 8)
            continue;
        SCOPED_TRACE("slope " + std::to_string(slope));
        Sector(3, 3).FloorDataIndex = FloorDataIndexGrid[slope][0];
        const RoomArea area = AreaOfRoom(project->Rooms[0]);
        const int64_t x0 = area.X0 + 2 * 1024, z0 = area.Z0 + 2 * 1024;
        const auto y = [&](int dx, int dz) { return RoomFloorY(project->Rooms[0], x0 + dx, z0 + dz); };
        const int32_t a = shape.Corners[0], b = shape.Corners[1], d = shape.Corners[3];
        EXPECT_NEAR(y(0, 0) - y(1023, 0), b - a, 4);
        EXPECT_NEAR(y(0, 0) - y(0, 1023), d - a, 4);
        EXPECT_NEAR(y(512, 512), (y(0, 0) + y(1023, 1023)) / 2.0, 4);
    }
}

TEST_F(PlacementTest, AMovedItemTakesTheRoomItIsMovedInto) {
    const RoomArea east = AreaOfRoom(project->Rooms[1]);
    PlacedItem item = NewItemOnFloor(*project, 0, 7, 1536, 1536);
    project->Rooms[1].Grid.Sectors[1 * 4 + 1].Floor = -2;
    MoveItemOnFloor(*project, item, east.X0 + 1536, east.Z0 + 1536);
    EXPECT_EQ(item.Room, 1);
    EXPECT_EQ(item.Y, -2 * 256);
    // Beyond every room it keeps its last room.
    MoveItemOnFloor(*project, item, east.X1 + 5000, east.Z0 + 1536);
    EXPECT_EQ(item.Room, 1);
}

} // namespace
