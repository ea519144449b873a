// Rooms that take up the same space once built: inner sectors sharing floor
// area at heights that share more than a plane.

#include "model_fixture.h"

#include "editor/model/room_overlaps.h"

namespace {

class RoomOverlaps : public ModelTest {};

} // namespace

// Room 1 is 5 x 5 sectors at map x 0 (world columns 0 to 4, its inner ones 1
// to 3), floor 0 and ceiling -3072. Room 2, of the same size and at the same
// map row, is moved along x and up.
TEST_F(RoomOverlaps, OnlyInnerSectorsAtSharedHeightsOverlap) {
    AddRoom(5, 5);
    AddRoom(5, 5);
    struct Case {
        const char* name;
        int mapX;               // room 2's; 10 map pixels a sector
        uint8_t floor, ceiling; // room 2's, editor heights (127 is 0, one a click up)
        bool overlap;
        int sectorX, sectorZ;   // room 1's first sector inside room 2
    };
    const Case cases[] = {
        {"far apart", 200, 127, 139, false, 0, 0},
        {"sharing the wall ring, as rooms joined by a portal", 40, 127, 139, false, 0, 0},
        {"one inner column shared", 20, 127, 139, true, 4, 2},
        {"in the same place", 0, 127, 139, true, 2, 2},
        {"on top of room 1, its floor room 1's ceiling", 0, 139, 151, false, 0, 0},
        {"its floor a click below room 1's ceiling", 0, 138, 151, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P.Rooms[0].MapX = 0;
        P.Rooms[1].MapX = c.mapX;
        P.Rooms[1].MapZ = P.Rooms[0].MapZ;
        P.Rooms[1].DefaultFloor = c.floor;
        P.Rooms[1].DefaultCeiling = c.ceiling;
        const std::vector<RoomOverlap> found = OverlappingRooms(P);
        const std::vector<bool> flags = RoomsThatOverlap(P);
        ASSERT_EQ(flags.size(), 2u);
        EXPECT_EQ(flags[0], c.overlap);
        EXPECT_EQ(flags[1], c.overlap);
        ASSERT_EQ(found.size(), c.overlap ? 1u : 0u);
        if (c.overlap) {
            EXPECT_EQ(found[0].Room, 0);
            EXPECT_EQ(found[0].Other, 1);
            EXPECT_EQ(found[0].SectorX, c.sectorX);
            EXPECT_EQ(found[0].SectorZ, c.sectorZ);
        }
    }

    // While room 2 is dragged, it counts where it is dragged to.
    P.Rooms[1].MapX = 200;
    P.Rooms[1].DefaultFloor = 127;
    P.Rooms[1].DefaultCeiling = 139;
    EXPECT_TRUE(OverlappingRooms(P).empty());
    const std::vector<RoomOverlap> dragged =
        OverlappingRooms(P, MovedRoom{1, 20, P.Rooms[1].MapZ});
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0].SectorX, 4);
    EXPECT_EQ(dragged[0].SectorZ, 2);
    EXPECT_TRUE(OverlappingRooms(P, MovedRoom{0, 200, P.Rooms[0].MapZ}).size() == 1u);
}
