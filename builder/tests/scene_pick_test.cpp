// Picking in the 3D view: the floor and the object under a ray through the
// faces the view draws, and the marks of sectors with functions.

#include "builder/scene_pick.h"
#include "builder/sector_marks_scene.h"
#include "editor/model/items_rooms.h"
#include "two_rooms_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float Down[3] = {0, 1, 0};

struct ScenePickTest : TwoRoomsTest {
    Room& room(int slot) { return project->Rooms[slot]; }
    LevelSector& Sector(int slot, int x, int z) { return SectorOf(slot, x, z); }
    Scene Rooms(std::initializer_list<int> slots) {
        Scene scene;
        for (int slot : slots)
            AppendRoomMesh(scene, MeshOfRoom(room(slot), slot + 1, BaseTextures{}, false));
        return scene;
    }
    // A point above the middle of a sector.
    void Above(int slot, int x, int z, float out[3], float dx = 512, float dz = 512) {
        const RoomArea a = AreaOfRoom(room(slot));
        out[0] = float(a.X0 + (x - 1) * 1024) + dx;
        out[1] = -20000;
        out[2] = float(a.Z0 + (z - 1) * 1024) + dz;
    }
};

TEST_F(ScenePickTest, ARayDownFindsTheSectorsFloorAtItsHeight) {
    Sector(0, 3, 4).Floor = -4; // a raised block
    const Scene scene = Rooms({0, 1});
    float origin[3];
    Above(0, 3, 4, origin, 100, 900);
    const auto pick = FloorUnderRay(*project, scene, origin, Down, 0);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Slot, 0);
    EXPECT_EQ(pick->SectorX, 3);
    EXPECT_EQ(pick->SectorZ, 4);
    EXPECT_EQ(pick->X, int64_t(origin[0]));
    EXPECT_EQ(pick->Z, int64_t(origin[2]));
    EXPECT_NEAR(pick->Y, -4 * 256, 1); // the generator draws floors a unit up

    // The room east of it, though room 1 is preferred.
    Above(1, 2, 3, origin);
    const auto east = FloorUnderRay(*project, scene, origin, Down, 0);
    ASSERT_TRUE(east);
    EXPECT_EQ(east->Slot, 1);
    EXPECT_EQ(east->SectorX, 2);
    EXPECT_EQ(east->SectorZ, 3);
}

TEST_F(ScenePickTest, WallsCeilingsAndNothingAreNoFloor) {
    Sector(0, 3, 3).Floor = Sector(0, 3, 3).Ceiling; // a pillar
    const Scene scene = Rooms({0});
    float origin[3];
    // Down onto the pillar: it has no top, and the room's ceiling turns its
    // back to the ray.
    Above(0, 3, 3, origin);
    EXPECT_FALSE(FloorUnderRay(*project, scene, origin, Down, 0));
    // Level, at head height, towards the pillar's side: a wall.
    Above(0, 2, 3, origin);
    origin[1] = -1000;
    const float east[3] = {1, 0, 0};
    EXPECT_FALSE(FloorUnderRay(*project, scene, origin, east, 0));
    // Up from below the floor: its back is turned; beside every room: none.
    Above(0, 2, 2, origin);
    origin[1] = 5000;
    const float up[3] = {0, -1, 0};
    EXPECT_FALSE(FloorUnderRay(*project, scene, origin, up, 0));
    origin[0] -= 50000;
    EXPECT_FALSE(FloorUnderRay(*project, scene, origin, Down, 0));
}

TEST_F(ScenePickTest, OfRoomsAboveOneAnotherTheFloorHitTellsTheRoom) {
    // Room 2 over room 1's plan, its floor eight clicks higher.
    room(1).MapX = room(0).MapX;
    room(1).MapZ = room(0).MapZ;
    for (int x = 2; x <= 3; ++x)
        for (int z = 2; z <= 3; ++z)
            Sector(1, x, z).Floor = -8, Sector(1, x, z).Ceiling = -20;
    float origin[3];
    Above(1, 2, 2, origin);
    const auto upper = FloorUnderRay(*project, Rooms({0, 1}), origin, Down, 0);
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->Slot, 1);
    const auto lower = FloorUnderRay(*project, Rooms({0}), origin, Down, 1);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->Slot, 0);
}

TEST(ObjectPick, TheNearestBoxAlongTheRayWins) {
    // Types without a model: marker boxes a quarter sector wide.
    std::vector<PlacedObject> objects(3);
    objects[0].X = 0, objects[0].Z = 0, objects[0].Y = 0;
    objects[1].X = 0, objects[1].Z = 0, objects[1].Y = -2048; // above it
    objects[2].X = 3000, objects[2].Z = 0;
    const BaseObjects none;
    const float above[3] = {20, -9000, -30};
    EXPECT_EQ(ObjectUnderRay(objects, none, above, Down), 1);
    const float below[3] = {20, 9000, -30}, up[3] = {0, -1, 0};
    EXPECT_EQ(ObjectUnderRay(objects, none, below, up), 0);
    const float aside[3] = {1500, -9000, 0};
    EXPECT_EQ(ObjectUnderRay(objects, none, aside, Down), -1);
    const float slanting[3] = {-3000, -64, 0}, east[3] = {1, 0, 0};
    EXPECT_EQ(ObjectUnderRay(objects, none, slanting, east), 0);
}

TEST_F(ScenePickTest, AnItemIsTakenUnlessAFaceHidesItAndStaticsAreNone) {
    // Item 3 at the middle of sector (5, 3) on the floor; a ray level at
    // knee height runs east to it along row 3 from sector (2, 3).
    const RoomArea a = AreaOfRoom(room(0));
    std::vector<PlacedObject> objects(4);
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i].Index = int(i) + 1;
    objects[0].X = float(a.X0 + 4 * 1024 + 512), objects[0].Z = float(a.Z0 + 2 * 1024 + 512);
    objects[1] = objects[0];
    objects[1].X -= 1024; // a static before it, in sector (4, 3)
    objects[1].Kind = ObjectKind::Static;
    objects[2].X = float(a.X0 - 50000); // an item nowhere near
    objects[3].X = objects[0].X - 2048; // one no document names
    objects[3].Z = objects[0].Z;
    objects[3].Index = -1;
    const BaseObjects none;
    float origin[3];
    Above(0, 2, 3, origin);
    origin[1] = -100;
    const float east[3] = {1, 0, 0};
    EXPECT_EQ(ItemUnderRay(objects, none, Rooms({0}), origin, east), 0);
    EXPECT_EQ(ObjectUnderRay(objects, none, origin, east), 3); // which the grab would take
    // A pillar in sector (4, 3) hides it.
    Sector(0, 4, 3).Floor = Sector(0, 4, 3).Ceiling;
    EXPECT_EQ(ItemUnderRay(objects, none, Rooms({0}), origin, east), -1);
    // Beside every item: none.
    const float north[3] = {0, 0, 1};
    EXPECT_EQ(ItemUnderRay(objects, none, Rooms({0}), origin, north), -1);
}

TEST_F(ScenePickTest, MarksOutlineTheSectorsFloorAndFillThoseOfTheSelectedItem) {
    Sector(0, 3, 4).Floor = -2;
    Sector(0, 2, 2).Floor = Sector(0, 2, 2).Ceiling; // a wall: nothing to mark
    // Room 1: sector (3, 4) a trigger activating item 2, (4, 2) kills, (2, 2)
    // a trigger on the wall.
    const uint16_t trigger = uint16_t((3 - 1) * 6 + 4), kill = uint16_t((4 - 1) * 6 + 2),
                   wall = uint16_t((2 - 1) * 6 + 2);
    const std::vector<uint16_t> words{0x8004, 0x3E00, 0x8002, 0x8005};
    const SectorFunctionsDocument functions =
        ReadSectorFunctions(words, {{1, trigger, 0}, {1, kill, 3}, {1, wall, 0}}, LevelVersionTr2);
    const RoomArea a = AreaOfRoom(room(0));
    struct Case {
        int Selected;
        std::size_t Triangles;
        MarkColour Trigger;
    } cases[] = {{-1, 0, TriggerColour}, {1, 0, TriggerColour}, {2, 6, TriggersSelectedColour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Selected);
        Scene scene;
        AppendSectorMarks(scene, room(0), FunctionMarksOfRoom(functions, 1, 36, c.Selected));
        ASSERT_EQ(scene.Lines.size(), 2u * 8);
        ASSERT_EQ(scene.Triangles.size(), c.Triangles);
        // Sectors in the room's order: (3, 4) comes before (4, 2).
        const SceneLinePoint& first = scene.Lines[0];
        EXPECT_EQ(first.X, float(a.X0 + 2 * 1024));
        EXPECT_EQ(first.Z, float(a.Z0 + 3 * 1024));
        EXPECT_LT(first.Y, -512.0f);
        EXPECT_GT(first.Y, -512.0f - 32);
        EXPECT_EQ(first.R, c.Trigger.R);
        EXPECT_EQ(first.B, c.Trigger.B);
        const SceneLinePoint& killed = scene.Lines[8];
        EXPECT_EQ(killed.X, float(a.X0 + 3 * 1024));
        EXPECT_EQ(killed.R, KillColour.R);
        EXPECT_EQ(killed.G, KillColour.G);
        EXPECT_GT(killed.Y, -32.0f);
        for (const SceneVertex& v : scene.Triangles)
            EXPECT_EQ(v.Y, first.Y);
    }
}

} // namespace
