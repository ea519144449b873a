// A doorway in one step: a run of wall sectors or an area of floor or ceiling
// opened into the room on the other side, in both rooms, or refused with the
// reason.

#include "model_fixture.h"

#include "editor/model/items_document.h"
#include "editor/model/room_doorway.h"
#include "editor/model/room_views.h"

#include <cstring>
#include <functional>

namespace {

// Room 1 is 6 x 6 sectors at map x 0: world columns 0..5, its east ring
// column 5. Room 2, 6 x 6 at map x 40, covers columns 4..9: its west ring
// (column 4) lies on room 1's last inner column, the layout a wall doorway
// needs. Both rooms: floor 127 and ceiling 139 (game 0 and -12).
class RoomDoorway : public ModelTest {
  public: // the refusal cases arrange the rooms through these
    using ModelTest::P;
    void SetUp() override {
        ModelTest::SetUp();
        AddRoom(6, 6);
        AddRoom(6, 6);
        P.Rooms[0].MapX = 0;
        P.Rooms[1].MapX = 40;
        P.Rooms[1].MapZ = P.Rooms[0].MapZ;
        P.CurrentRoom = 1;
    }
    // Back to the two rooms of SetUp.
    void Reset() {
        TearDown();
        std::memset(static_cast<void*>(&P), 0, sizeof(Project));
        SetUp();
    }
    LevelSector& At(int room, int x, int z) {
        return P.Rooms[room].Grid.Sectors[RoomSectorIndex(P.Rooms[room], x, z)];
    }
    RoomSector& ShapesAt(int room, int x, int z) {
        return P.Rooms[room].RoomSectors[RoomSectorIndex(P.Rooms[room], x, z)];
    }
    // A room above room 1, its floor at room 1's ceiling.
    void AddLoft() {
        AddRoom(6, 6);
        Room& loft = P.Rooms[2];
        loft.MapX = P.Rooms[0].MapX;
        loft.MapZ = P.Rooms[0].MapZ;
        for (int x = 1; x <= 6; ++x)
            for (int z = 1; z <= 6; ++z) {
                LevelSector& s = At(2, x, z);
                const bool ring = x == 1 || z == 1 || x == 6 || z == 6;
                s.Ceiling = -24;
                s.Floor = ring ? s.Ceiling : -12;
            }
    }
};

bool SamePortal(const PortalView& view, const PortalView& expected) {
    return view.Side == expected.Side && view.TargetRoom == expected.TargetRoom &&
           view.Width == expected.Width && view.Height == expected.Height &&
           view.AnchorZ == expected.AnchorZ && view.AnchorX == expected.AnchorX;
}

} // namespace

TEST_F(RoomDoorway, AWallRunOpensBothRoomsWithTheirPortalViews) {
    // Room 1's east wall, rows 3 and 4 (given bottom-up: the order is free).
    ASSERT_EQ(JoinNeighbouringRoom(P, nullptr, 0, {6, 4, 6, 3}), "");
    for (int z : {3, 4}) {
        SCOPED_TRACE(z);
        // Each opened ring sector stands over the other room's inner sector:
        // its heights, linked beside to the other room.
        EXPECT_EQ(At(0, 6, z).Floor, 0);
        EXPECT_EQ(At(0, 6, z).Ceiling, -12);
        EXPECT_EQ(At(0, 6, z).RoomAbove, 1);
        EXPECT_EQ(At(0, 6, z).RoomBelow, 255);
        EXPECT_EQ(ShapesAt(0, 6, z).LinkKind, 2);
        EXPECT_EQ(At(1, 1, z).Floor, 0);
        EXPECT_EQ(At(1, 1, z).RoomAbove, 0);
        EXPECT_EQ(ShapesAt(1, 1, z).LinkKind, 2);
    }
    // Rows 2 and 5 stay walls.
    EXPECT_EQ(At(0, 6, 2).Floor, At(0, 6, 2).Ceiling);
    EXPECT_EQ(At(1, 1, 5).Floor, At(1, 1, 5).Ceiling);
    // East in room 1, west in room 2: two sectors wide from the northern
    // one, three blocks high.
    ASSERT_EQ(P.Rooms[0].PortalCount, 1);
    ASSERT_EQ(P.Rooms[1].PortalCount, 1);
    EXPECT_TRUE(SamePortal(P.Rooms[0].Portals[0], {4, 2, 2, 3, 4, 6}));
    EXPECT_TRUE(SamePortal(P.Rooms[1].Portals[0], {3, 1, 2, 3, 4, 1}));
}

TEST_F(RoomDoorway, NorthAndSouthWallsAnchorAtTheWesternSector) {
    P.Rooms[1].MapX = 0;
    P.Rooms[1].MapZ = P.Rooms[0].MapZ - 40; // four sectors north: rings on inner rows
    ASSERT_EQ(JoinNeighbouringRoom(P, nullptr, 0, {4, 6, 2, 6}), "");
    EXPECT_TRUE(SamePortal(P.Rooms[0].Portals[0], {1, 2, 3, 3, 6, 2}));
    EXPECT_TRUE(SamePortal(P.Rooms[1].Portals[0], {2, 1, 3, 3, 1, 2}));
    EXPECT_EQ(At(1, 3, 1).RoomAbove, 0);
}

TEST_F(RoomDoorway, TheOpeningTakesTheHigherFloorAndTheLowerCeilingOfTheTwo) {
    // Room 2's floor two clicks up, its ceiling six clicks higher than room 1's.
    for (int x = 2; x <= 5; ++x)
        for (int z = 2; z <= 5; ++z) {
            At(1, x, z).Floor = -2;
            At(1, x, z).Ceiling = -18;
        }
    ASSERT_EQ(JoinNeighbouringRoom(P, nullptr, 0, {6, 3, 6, 3}), "");
    EXPECT_EQ(At(0, 6, 3).Floor, -2);
    EXPECT_EQ(At(0, 6, 3).Ceiling, -18);
    EXPECT_EQ(At(1, 1, 3).Floor, 0);
    EXPECT_EQ(At(1, 1, 3).Ceiling, -12);
    // Room 1's view rises from -2 to the opening's top at -12: ten clicks, three blocks.
    EXPECT_EQ(P.Rooms[0].Portals[0].Height, 3);
    EXPECT_EQ(P.Rooms[1].Portals[0].Height, 3);
}

TEST_F(RoomDoorway, StretchesOfDifferentFloorGetAViewEach) {
    At(1, 2, 2).Floor = -4;
    At(1, 2, 3).Floor = -4;
    ASSERT_EQ(JoinNeighbouringRoom(P, nullptr, 0, {6, 2, 6, 5}), "");
    ASSERT_EQ(P.Rooms[0].PortalCount, 2);
    EXPECT_TRUE(SamePortal(P.Rooms[0].Portals[0], {4, 2, 2, 3, 5, 6}));
    EXPECT_TRUE(SamePortal(P.Rooms[0].Portals[1], {4, 2, 2, 2, 3, 6}));
    // Room 2's side takes room 1's floor, the same everywhere.
    ASSERT_EQ(P.Rooms[1].PortalCount, 1);
    EXPECT_TRUE(SamePortal(P.Rooms[1].Portals[0], {3, 1, 4, 3, 5, 1}));
}

TEST_F(RoomDoorway, RoomsThatTouchOrShareARingAreMovedOntoEachOther) {
    // Room 2 touching room 1 (map x 60: its ring beside room 1's) or sharing
    // its ring column (map x 50): moved west onto the place, with its item.
    for (const int mapX : {60, 50}) {
        SCOPED_TRACE(mapX);
        Reset();
        P.Rooms[1].MapX = mapX;
        ItemsDocument items;
        PlacedItem wolf{};
        wolf.Room = 1;
        wolf.X = int32_t(RoomWorldX(P.Rooms[1]) + 2 * 1024 + 512);
        items.Items.push_back(wolf);
        ASSERT_EQ(JoinNeighbouringRoom(P, &items, 0, {6, 3, 6, 4}), "");
        EXPECT_EQ(RoomWorldX(P.Rooms[1]), 4 * 1024);
        EXPECT_EQ(RoomWorldZ(P.Rooms[1]), RoomWorldZ(P.Rooms[0]));
        EXPECT_EQ(items.Items[0].X, 6 * 1024 + 512);
        EXPECT_EQ(At(1, 1, 3).RoomAbove, 0);
        EXPECT_EQ(At(0, 6, 3).RoomAbove, 1);
    }
}

TEST_F(RoomDoorway, AFloorOrCeilingAreaOpensIntoTheRoomItMeets) {
    AddLoft();
    ASSERT_EQ(JoinNeighbouringRoom(P, nullptr, 0, {2, 3, 3, 4}), "");
    for (int x : {2, 3})
        for (int z : {3, 4}) {
            EXPECT_EQ(At(0, x, z).RoomAbove, 2);
            EXPECT_EQ(At(2, x, z).RoomBelow, 0);
            EXPECT_EQ(ShapesAt(0, x, z).CeilingTextures[TexSurface], -1);
            EXPECT_EQ(ShapesAt(2, x, z).FloorTextures[TexSurface], -1);
        }
    EXPECT_TRUE(SamePortal(P.Rooms[0].Portals[0], {5, 3, 2, 2, 4, 2}));
    EXPECT_TRUE(SamePortal(P.Rooms[2].Portals[0], {6, 1, 2, 2, 4, 2}));
    // From the loft, the same area leads down.
    P.Rooms[0].PortalCount = 0;
    EXPECT_EQ(JoinNeighbouringRoom(P, nullptr, 2, {4, 4, 4, 4}), "");
    EXPECT_EQ(At(2, 4, 4).RoomBelow, 0);
    EXPECT_EQ(static_cast<int>(P.Rooms[2].Portals[1].Side), 6);
}

TEST_F(RoomDoorway, RefusesWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(RoomDoorway&)> arrange;
        SectorArea area;
        const char* reason;
    };
    const Case cases[] = {
        {"room 2 far away",
         [](RoomDoorway& t) { t.P.Rooms[1].MapX = 200; },
         {6, 3, 6, 4},
         "Pomieszczenia nie stykają się"},
        {"room 2 a storey higher",
         [](RoomDoorway& t) {
             for (int x = 1; x <= 6; ++x)
                 for (int z = 1; z <= 6; ++z) {
                     t.At(1, x, z).Floor -= 16;
                     t.At(1, x, z).Ceiling -= 16;
                 }
         },
         {6, 3, 6, 4},
         "Pomieszczenia nie stykają się"},
        {"a corner", [](RoomDoorway&) {}, {6, 1, 6, 1}, "Narożnik ściany nie może być przejściem"},
        {"round a corner",
         [](RoomDoorway&) {},
         {5, 3, 6, 3},
         "Zaznacz sektory wzdłuż jednej ściany albo wewnątrz pomieszczenia"},
        {"outside the room",
         [](RoomDoorway&) {},
         {6, 3, 7, 3},
         "Zaznaczenie wychodzi poza pomieszczenie"},
        {"a wall behind",
         [](RoomDoorway& t) { t.At(1, 2, 4).Floor = t.At(1, 2, 4).Ceiling; },
         {6, 3, 6, 4},
         "Za ścianą, w pomieszczeniu 2, jest ściana (sektor 2, 4)"},
        {"a wall in front",
         [](RoomDoorway& t) { t.At(0, 5, 3).Floor = t.At(0, 5, 3).Ceiling; },
         {6, 3, 6, 4},
         "Przed zaznaczoną ścianą stoi ściana (sektor 5, 3)"},
        {"joined already",
         [](RoomDoorway& t) {
             JoinNeighbouringRoom(t.P, nullptr, 0, {6, 3, 6, 3});
         },
         {6, 3, 6, 4},
         "Zaznaczone sektory już prowadzą do pomieszczenia 2"},
        {"no room for a portal view",
         [](RoomDoorway& t) { t.P.Rooms[0].PortalCount = 20; },
         {6, 3, 6, 4},
         "Pomieszczenie 1 ma już 20 widoków portali, najwięcej jest 20"},
        {"touching a room joined to another",
         [](RoomDoorway& t) {
             t.P.Rooms[1].MapX = 60;
             t.P.Rooms[1].PortalCount = 1;
         },
         {6, 3, 6, 4},
         "Pomieszczenie 2 stoi obok, ale jest już połączone z innymi: przesuń je na mapie tak, "
         "by ściany obu pomieszczeń zachodziły na siebie o dwa sektory"},
        {"floor with nothing below",
         [](RoomDoorway&) {},
         {2, 2, 3, 3},
         "Pomieszczenia nie stykają się"},
        {"ceiling over a wall of the loft",
         [](RoomDoorway& t) {
             t.AddLoft();
             t.At(2, 3, 3).Floor = t.At(2, 3, 3).Ceiling;
             t.At(2, 3, 3).Floor = -12; // meets room 1 yet is solid
             t.At(2, 3, 3).Ceiling = -12;
         },
         {2, 2, 3, 3},
         "Zaznaczenie obejmuje ścianę: przejście w podłodze lub suficie musi prowadzić z "
         "otwartych sektorów do otwartych"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.arrange(*this);
        // A refusal changes nothing.
        auto before = std::make_unique<Project>();
        std::memcpy(static_cast<void*>(before.get()), &P, sizeof(Project));
        EXPECT_EQ(JoinNeighbouringRoom(P, nullptr, 0, c.area), c.reason);
        EXPECT_EQ(std::memcmp(before.get(), &P, sizeof(Project)), 0);
    }
}
