// Picking in the 3D view: the floor and the object under a ray through the
// faces the view draws, and the marks of sectors with functions.

#include "builder/scene_pick.h"
#include "builder/sector_marks_scene.h"
#include "editor/model/items_rooms.h"
#include "two_rooms_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST_F(ScenePickTest, AClickNamesTheWantedKindOnlyAndNotThroughAWall) {
    // Along row 3 at knee height: item 7 on the floor of sector (5, 3),
    // camera 0 hanging at the same point, camera 2 in sector (4, 3) between
    // it and sector (2, 3). A ray east from (2, 3) meets camera 2 first; a
    // ray west from the east side of (5, 3) meets camera 0 and the item.
    const RoomArea a = AreaOfRoom(room(0));
    const float row = float(a.Z0 + 2 * 1024 + 512);
    std::vector<PlacedObject> objects(1);
    objects[0].X = float(a.X0 + 4 * 1024 + 512), objects[0].Z = row, objects[0].Index = 7;
    std::vector<CameraMarker> cameras(2);
    cameras[0].X = objects[0].X, cameras[0].Y = -100, cameras[0].Z = row, cameras[0].Index = 0;
    cameras[1] = cameras[0];
    cameras[1].X -= 1024, cameras[1].Index = 2;
    const float fromWest[3] = {float(a.X0 + 1024 + 512), -100, row};
    const float fromEast[3] = {float(a.X0 + 4 * 1024 + 1000), -100, row};
    const float east[3] = {1, 0, 0}, west[3] = {-1, 0, 0}, north[3] = {0, 0, 1};
    struct Case {
        const char* What;
        PickTarget Target;
        const float* Origin;
        const float* Direction;
        bool Pillar; // sector (3, 3) a wall between (2, 3) and the rest
        int Expected;
    } cases[] = {
        {"an item through a camera", PickTarget::Item, fromWest, east, false, 7},
        {"the nearer camera, by its document index", PickTarget::Camera, fromWest, east, false, 2},
        {"an item beside the camera at its place", PickTarget::Item, fromEast, west, false, 7},
        {"a camera before the item", PickTarget::Camera, fromEast, west, false, 0},
        {"a camera behind a wall", PickTarget::Camera, fromWest, east, true, -1},
        {"an item behind a wall", PickTarget::Item, fromWest, east, true, -1},
        {"beside every camera", PickTarget::Camera, fromWest, north, false, -1},
    };
    const BaseObjects none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Sector(0, 3, 3).Floor = c.Pillar ? Sector(0, 3, 3).Ceiling : 0;
        EXPECT_EQ(PickUnderRay(c.Target, objects, cameras, none, Rooms({0}), c.Origin, c.Direction),
                  c.Expected);
    }
}

TEST(CameraMarkers, EveryCameraIsAMarkerInItsRoomAndTheSelectedOneIsOutlined) {
    ItemsDocument document;
    document.Cameras = {LevelCamera{1000, -2000, 3000, 0, 0}, LevelCamera{5000, -1000, 7000, 4, 0}};
    const auto project = std::make_unique<Project>();
    const std::vector<CameraMarker> markers = CameraMarkersOfDocument(document, *project, 1);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[1].Room, 5);
    EXPECT_EQ(markers[1].Index, 1);
    EXPECT_FALSE(markers[0].Selected);
    EXPECT_TRUE(markers[1].Selected);
    float min[3], max[3];
    CameraMarkerBounds(markers[0], min, max);
    // Lines only, of the camera colour, within the box a click must meet and
    // reaching it on every side; the selected one brighter and in the
    // selected objects' outline box besides.
    Scene plain;
    AppendCameraMarkers(plain, {markers[0]});
    EXPECT_TRUE(plain.Triangles.empty());
    ASSERT_FALSE(plain.Lines.empty());
    const float centre[3] = {1000, -2000, 3000};
    float reached[3] = {0, 0, 0};
    for (const SceneLinePoint& p : plain.Lines) {
        const float at[3] = {p.X, p.Y, p.Z};
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(at[k], min[k]);
            EXPECT_LE(at[k], max[k]);
            reached[k] = std::max(reached[k], std::abs(at[k] - centre[k]));
        }
        EXPECT_EQ(p.R, CameraMarkerColour[0]);
        EXPECT_EQ(p.G, CameraMarkerColour[1]);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(reached[k], max[k] - centre[k]);
        EXPECT_GE(max[k] - min[k], 256.0f); // large enough to click
    }
    Scene selected;
    AppendCameraMarkers(selected, {markers[1]});
    ASSERT_EQ(selected.Lines.size(), plain.Lines.size() + 24);
    EXPECT_EQ(selected.Lines.front().G, SelectedCameraColour[1]);
    EXPECT_EQ(selected.Lines.back().G, SelectedObjectColour[1]);
}

// A current's target holds the current's strength where a camera holds its
// room: it is marked in the room its point lies in, or in none.
TEST(CameraMarkers, ACurrentsTargetIsMarkedInTheRoomItsPointLiesIn) {
    const auto project = std::make_unique<Project>();
    project->RoomCount = 2;
    for (int r = 0; r < 2; ++r) {
        project->Rooms[r].Grid.SectorsX = project->Rooms[r].Grid.SectorsZ = 4;
        project->Rooms[r].MapX = 100 + 50 * r;
        project->Rooms[r].MapZ = 100;
    }
    const RoomArea second = AreaOfRoom(project->Rooms[1]);
    ItemsDocument document;
    const int32_t x = int32_t(second.X0 + 512), z = int32_t(second.Z0 + 512);
    document.Cameras = {LevelCamera{x, 0, z, 7, 0}, LevelCamera{x, 0, z, 0, 0},
                        LevelCamera{-50000, 0, -50000, 1, 0}};
    // Sector 1 of room 1: currents towards cameras 0 and 2, then camera 1 shown.
    document.AddedFloorData = {0x8004, 0x3E00, 0x0800, 0x0802, 0x0401, 0x8000};
    document.Links = {{1, 1, 0}};
    const std::vector<CameraMarker> markers = CameraMarkersOfDocument(document, *project);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].Room, 2) << "strength 7, point in room 2";
    EXPECT_EQ(markers[1].Room, 1) << "a camera stays in the room it names";
    EXPECT_EQ(markers[2].Room, 0) << "a point in no room";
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
