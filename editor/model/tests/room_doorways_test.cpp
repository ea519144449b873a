// Doorways between rooms: which ends line up where the rooms stand, which a
// move tears, and the rooms joined through them.

#include "model_fixture.h"

#include "editor/model/map_drag.h"
#include "editor/model/room_doorways.h"
#include "editor/model/undo_history.h"
#include "level/sector_helpers.h"

namespace {

// The map row of a room's top edge that puts its south row `z` sectors north
// of the map's bottom edge.
int MapZFor(const Room& room, int z) {
    return 960 - 10 * room.Grid.SectorsZ - 10 * z;
}

void LinkBeside(Room& room, int x, int z, uint8_t other) {
    LevelSector sector = GetSector(room.Grid, x, z);
    sector.RoomAbove = other;
    sector.RoomBelow = 255;
    SetSector(room.Grid, x, z, sector);
    room.RoomSectors[(x - 1) * room.Grid.SectorsZ + (z - 1)].LinkKind = 2;
}

void LinkVertically(Room& room, int x, int z, uint8_t below, uint8_t above) {
    LevelSector sector = GetSector(room.Grid, x, z);
    sector.RoomBelow = below;
    sector.RoomAbove = above;
    SetSector(room.Grid, x, z, sector);
    room.RoomSectors[(x - 1) * room.Grid.SectorsZ + (z - 1)].LinkKind = 1;
}

void AddView(Room& room, uint8_t side, uint16_t target, int width, int height, int anchorZ,
             int anchorX) {
    room.Portals[room.PortalCount++] = PortalView{side, target, width, height, anchorZ, anchorX};
}

// A hall of 10 x 8 sectors; beside it to the east a room of 6 x 8 whose west
// wall column lies on the hall's last inner column, joined through sectors
// z 4 and 5 by wall links and portal views both ways; above the hall a loft
// of 5 x 5 reached through a hole at hall sector (5, 3), loft (2, 2).
class JoinedRoomsTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddRoom(8, 10);
        AddRoom(8, 6);
        AddRoom(5, 5);
        Room& hall = P.Rooms[0];
        Room& side = P.Rooms[1];
        Room& loft = P.Rooms[2];
        hall.MapX = 0;
        hall.MapZ = MapZFor(hall, 0);
        side.MapX = 80;
        side.MapZ = hall.MapZ;
        loft.MapX = 30;
        loft.MapZ = MapZFor(loft, 1);
        for (int z : {4, 5}) {
            LinkBeside(hall, 10, z, 1);
            LinkBeside(side, 1, z, 0);
        }
        AddView(hall, 4, 2, 2, 3, 5, 10);
        AddView(side, 3, 1, 2, 3, 5, 1);
        LinkVertically(hall, 5, 3, 255, 2);
        LinkVertically(loft, 2, 2, 0, 255);
        AddView(hall, 5, 3, 1, 1, 3, 5);
        AddView(loft, 6, 1, 1, 1, 2, 2);
    }

    // The corners with room `room` moved by (dx, dz) sectors.
    std::vector<MapSector> Moved(std::vector<int> rooms, int dx, int dz) const {
        std::vector<MapSector> corners = RoomCorners(P);
        for (int r : rooms) {
            corners[std::size_t(r)].X += dx;
            corners[std::size_t(r)].Z += dz;
        }
        return corners;
    }
};

} // namespace

TEST_F(JoinedRoomsTest, EveryEndOfAMadeDoorwayLinesUp) {
    const std::vector<DoorwayEnd> ends = RoomDoorways(P);
    // Two wall links and a view each way beside; a link and a view each way up.
    EXPECT_EQ(ends.size(), 10u);
    EXPECT_EQ(DoorwaysThatLineUp(P, RoomCorners(P)), ends);
    EXPECT_EQ(JoinedRooms(P, 1), (std::vector<int>{1, 0, 2}));
}

TEST_F(JoinedRoomsTest, AMoveThatLeavesTheRoomsApartTearsTheirDoorway) {
    struct Case {
        const char* name;
        std::vector<int> rooms;
        int dx, dz;
        std::vector<int> tornFrom; // 1-based rooms on the far side
    };
    const Case cases[] = {
        {"not moved", {1}, 0, 0, {}},
        {"one sector east: the walls no longer interleave", {1}, 1, 0, {1}},
        {"one sector north along the wall: still inside, openings apart", {1}, 0, 1, {1}},
        {"far away", {1}, 30, -20, {1}},
        {"the loft off the hole", {2}, 3, 0, {1}},
        {"the hall away from both", {0}, 0, -1, {2, 3}},
        {"all three together", {0, 1, 2}, 7, 9, {}},
        {"hall and side together, the loft left", {0, 1}, 2, 0, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DoorwayEnd> torn =
            TornDoorways(P, RoomCorners(P), Moved(c.rooms, c.dx, c.dz));
        EXPECT_EQ(RoomsTornFrom(torn, c.rooms), c.tornFrom);
        EXPECT_EQ(torn.empty(), c.tornFrom.empty());
    }
}

TEST_F(JoinedRoomsTest, AHalfMadeDoorwayHoldsWhileItLeadsInside) {
    // The side room's end is not made yet: only the hall's counts, and only
    // where its sectors lead.
    Room& side = P.Rooms[1];
    for (int z : {4, 5})
        side.RoomSectors[(1 - 1) * side.Grid.SectorsZ + (z - 1)].LinkKind = 0;
    side.PortalCount = 0;
    EXPECT_TRUE(TornDoorways(P, RoomCorners(P), Moved({1}, 0, 1)).empty());
    EXPECT_EQ(RoomsTornFrom(TornDoorways(P, RoomCorners(P), Moved({1}, 0, 3)), {1}),
              (std::vector<int>{1}));
    // An end that led outside before a move is no tear of that move.
    P.Rooms[1].MapX = 500;
    EXPECT_TRUE(TornDoorways(P, RoomCorners(P), Moved({1}, 5, 0)).empty());
}

TEST_F(JoinedRoomsTest, EndsNamingNoRoomOrTheirOwnAreNoDoorways) {
    Room& hall = P.Rooms[0];
    LinkBeside(hall, 1, 4, 0); // its own room
    LinkBeside(hall, 1, 5, 7); // a room the project lacks
    AddView(hall, 3, 9, 1, 1, 4, 1);
    EXPECT_EQ(RoomDoorways(P).size(), 10u);
    // A damaged view's size is held to a room's side: it leads nowhere.
    AddView(hall, 3, 2, 100000, 1, 4, 1);
    const std::vector<DoorwayEnd> ends = RoomDoorways(P);
    ASSERT_EQ(ends.size(), 11u);
    const DoorwayEnd damaged{0, 1, DoorwayKind::View, hall.PortalCount - 1};
    EXPECT_NE(std::find(ends.begin(), ends.end(), damaged), ends.end());
    EXPECT_FALSE(DoorwayLeadsInside(P, RoomCorners(P), damaged));
    EXPECT_EQ(DoorwaysThatLineUp(P, RoomCorners(P)).size(), 10u);
}

TEST(TearQuestion, NamesTheRoomsInPolish) {
    EXPECT_EQ(TearQuestion("Przesunięcie", {2}, "przesunąć?"),
              "Przesunięcie rozłączy przejście do pomieszczenia 2 \u2014 przesunąć?");
    EXPECT_EQ(TearQuestion("Przesunięcie", {2, 3}, "przesunąć?"),
              "Przesunięcie rozłączy przejścia do pomieszczeń 2 i 3 \u2014 przesunąć?");
    EXPECT_EQ(TearStatement("Upuszczenie tutaj", {3}),
              "Upuszczenie tutaj rozłączy przejście do pomieszczenia 3");
    EXPECT_EQ(
        TearQuestion("Zmiana rozmiaru", {1, 4, 12}, "zmienić rozmiar?"),
        "Zmiana rozmiaru rozłączy przejścia do pomieszczeń 1, 4 i 12 \u2014 zmienić rozmiar?");
}

// --- the map drag that keeps doorways ---

namespace {

class MapDragging : public JoinedRoomsTest {
  protected:
    MapDrag Grab(int slot, int pressX, int pressZ, bool byCorner = false) {
        const Room& room = P.Rooms[slot];
        P.CurrentRoom = uint8_t(slot + 1);
        return {slot, room.MapX, room.MapZ, pressX, pressZ, byCorner, 77};
    }
    std::vector<std::pair<int, int>> Places() const {
        std::vector<std::pair<int, int>> places;
        for (int r = 0; r < P.RoomCount; ++r)
            places.emplace_back(P.Rooms[r].MapX, P.Rooms[r].MapZ);
        return places;
    }
};

} // namespace

TEST_F(MapDragging, ARoomGrabbedWherePressedMovesByTheDistanceInWholeSectors) {
    // The side room spans map x 80..142, z 880..962.
    const MapDrag drag = Grab(1, 95, 905);
    struct Case {
        int x, z, mapX, mapZ;
    };
    const Case cases[] = {
        {95, 905, 80, 880},    // no jump to the pointer
        {99, 909, 80, 880},    // within the sector grabbed
        {101, 899, 90, 870},   // a sector east and north
        {64, 931, 50, 880},    // west and south, past the map's bottom: stops at it
        {2000, 905, 900, 880}, // past the right edge: stops at it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
        const MapPosition at = DraggedPosition(P, drag, c.x, c.z, 962);
        EXPECT_EQ(at.X, c.mapX);
        EXPECT_EQ(at.Z, c.mapZ);
    }
    // Grabbed by the corner from empty map, the corner follows the pointer.
    const MapPosition corner = DraggedPosition(P, Grab(1, 80, 880, true), 127, 533, 962);
    EXPECT_EQ(corner.X, 120);
    EXPECT_EQ(corner.Z, 530);
}

TEST_F(MapDragging, APressGrabsTheCurrentRoomWhereRoomsOverlap) {
    // Map x 85 lies on both the hall (0..102) and the side room (80..142).
    P.CurrentRoom = 1;
    EXPECT_EQ(RoomToGrab(P, 85, 900), 1);
    P.CurrentRoom = 2;
    EXPECT_EQ(RoomToGrab(P, 85, 900), 2);
    EXPECT_EQ(RoomToGrab(P, 20, 900), 1);
    EXPECT_EQ(RoomToGrab(P, 500, 100), 0);
}

TEST_F(MapDragging, ATornDoorwayIsTakenBackOrTheJoinedRoomsGoAlong) {
    State.Items.Items = {PlacedItem{0, 1, 100 * 1024, 0, 3 * 1024}}; // in the side room
    const std::vector<std::pair<int, int>> start = Places();
    const std::size_t steps = State.History.Steps.size();
    const MapDrag drag = Grab(1, 95, 905);
    MoveDraggedRoom(Ed, drag, DraggedPosition(P, drag, 105, 905, 962));
    MoveDraggedRoom(Ed, drag, DraggedPosition(P, drag, 115, 895, 962));
    EXPECT_EQ(State.History.Steps.size(), steps + 1); // one step however many moves
    EXPECT_EQ(RoomsTornByDrag(P, drag), (std::vector<int>{1}));
    EXPECT_EQ(State.Items.Items[0].X, 102 * 1024);

    TakeBackDrag(Ed, drag);
    EXPECT_EQ(Places(), start);
    EXPECT_EQ(State.History.Steps.size(), steps);
    EXPECT_EQ(State.Items.Items[0].X, 100 * 1024);
    EXPECT_EQ(State.DragX, 80);

    // Along: all three rooms go 2 sectors east and one north, as one step.
    MoveDraggedRoom(Ed, drag, DraggedPosition(P, drag, 115, 895, 962));
    MoveJoinedRoomsAlong(Ed, drag, 962);
    for (std::size_t r = 0; r < start.size(); ++r) {
        EXPECT_EQ(Places()[r].first, start[r].first + 20);
        EXPECT_EQ(Places()[r].second, start[r].second - 10);
    }
    EXPECT_TRUE(RoomsTornByDrag(P, {0, 0, 0, 0, 0, false, 0}).empty());
    EXPECT_TRUE(DoorwaysThatLineUp(P, RoomCorners(P)).size() == RoomDoorways(P).size());
    EXPECT_EQ(State.History.Steps.size(), steps + 1);
    EXPECT_EQ(UndoText(State.History), "przesunięcie połączonych pomieszczeń");
    UndoProjectStep(State.History, P, &State.Items);
    EXPECT_EQ(Places(), start);
    EXPECT_EQ(State.Items.Items[0].X, 100 * 1024);
}

TEST_F(MapDragging, TheJoinedRoomsStopTogetherAtTheMapsEdge) {
    // The hall stands at the map's left edge: dragging the side room west
    // takes the hall along only as far as the edge lets it.
    const MapDrag drag = Grab(1, 95, 905);
    MoveDraggedRoom(Ed, drag, DraggedPosition(P, drag, 55, 905, 962));
    EXPECT_EQ(P.Rooms[1].MapX, 40);
    MoveJoinedRoomsAlong(Ed, drag, 962);
    EXPECT_EQ(P.Rooms[0].MapX, 0);
    EXPECT_EQ(P.Rooms[1].MapX, 80);
    EXPECT_EQ(P.Rooms[2].MapX, 30);
}
