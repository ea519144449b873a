#include "builder/navigation_overlay.h"

#include "builder/floor_dat.h"
#include "editor/model/items_rooms.h"
#include "navigation_fixture.h"
#include "room_fixture.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A corridor (inner x 1-4 at z 1) whose east half is `step` clicks higher.
NavigationOverlay Corridor(int step) {
    NavLevel l(LevelVersionTr1);
    l.Room(0, 6, 3, 0, 0);
    l.At(0, 3, 1).Floor = l.At(0, 4, 1).Floor = static_cast<int8_t>(-step);
    return OverlayOfPlan(PlanNavigation(*l.image));
}

bool SameColour(const OverlayBox& a, const OverlayBox& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B;
}

TEST(NavigationOverlay, BoxesColouredByTheirFirstGroundZone) {
    const NavigationOverlay one = Corridor(1), two = Corridor(2);
    ASSERT_EQ(one.Boxes.size(), 2u);
    ASSERT_EQ(two.Boxes.size(), 2u);
    EXPECT_TRUE(SameColour(one.Boxes[0], one.Boxes[1])); // a click: one zone
    EXPECT_FALSE(SameColour(two.Boxes[0], two.Boxes[1]));
    const OverlayBox& east = two.Boxes[1];
    EXPECT_EQ(east.X0, 3 * 1024.0f);
    EXPECT_EQ(east.X1, 5 * 1024.0f);
    EXPECT_EQ(east.Z0, 1024.0f);
    EXPECT_EQ(east.Z1, 2048.0f);
    EXPECT_EQ(east.Y, -512.0f);
    EXPECT_EQ(two.Overlaps[0], (std::vector<int32_t>{1}));
}

TEST(NavigationOverlay, SceneHoldsFloorsOutlinesAndTheChosenBoxesOverlaps) {
    const NavigationOverlay overlay = Corridor(2);
    const Scene plain = OverlayScene(overlay);
    ASSERT_EQ(plain.Triangles.size(), 2u * 6);
    EXPECT_EQ(plain.Lines.size(), 2u * 8);
    // The floor of box 1 in its zone's colour, just above its floor.
    const SceneVertex& v = plain.Triangles[6];
    EXPECT_EQ(v.R, overlay.Boxes[1].R);
    EXPECT_EQ(v.Textured, 0.0f);
    EXPECT_LT(v.Y, -512.0f);
    EXPECT_GT(v.Y, -512.0f - 64);

    // Box 0 chosen: it and box 1, its only neighbour, outlined in white.
    const Scene chosen = OverlayScene(overlay, 0);
    ASSERT_EQ(chosen.Lines.size(), 4u * 8);
    for (std::size_t i = 16; i < 32; ++i)
        EXPECT_EQ(chosen.Lines[i].R + chosen.Lines[i].G + chosen.Lines[i].B, 3.0f);
    EXPECT_EQ(chosen.Lines[24].X, overlay.Boxes[1].X0);
}

TEST(NavigationOverlay, ClickFindsTheBoxUnderTheRay) {
    const NavigationOverlay overlay = Corridor(2);
    const float down[3] = {0, 1, 0};
    const float overEast[3] = {4000, -5000, 1500}, overWest[3] = {1500, -5000, 1500};
    const float outside[3] = {9000, -5000, 1500};
    EXPECT_EQ(BoxUnderRay(overlay, overEast, down), 1);
    EXPECT_EQ(BoxUnderRay(overlay, overWest, down), 0);
    EXPECT_EQ(BoxUnderRay(overlay, outside, down), -1);
}

} // namespace

namespace {

// A door item of the items document walls its sectors off into boxes of
// their own, as the build's navigation does, when the level's version calls
// its type a door.
TEST(NavigationOverlay, DoorsAndBlocksOfTheItemsDocumentGetBoxesOfTheirOwn) {
    TempFolder folder(CurrentTestName());
    const std::vector<uint16_t> words = FloorDatWords();
    WriteBytes(folder.File("floor.dat"),
               std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(words.data()),
                                    reinterpret_cast<const uint8_t*>(words.data() + words.size())));
    auto project = std::make_unique<Project>();
    project->RoomCount = 1;
    project->CurrentRoom = 1;
    MakeWalledRoom(project->Rooms[0], 7, 7);
    const RoomArea area = AreaOfRoom(project->Rooms[0]);
    PlacedItem door;
    door.Type = 106; // a TR2 door
    door.X = int32_t(area.X0 + 3 * 1024 + 512);
    door.Z = int32_t(area.Z0 + 3 * 1024 + 512);
    const std::string floorDat = folder.File("floor.dat");
    std::string error;
    ASSERT_EQ(OverlayOfProject(*project, floorDat, &error).Boxes.size(), 1u) << error;
    ASSERT_EQ(OverlayOfProject(*project, floorDat, {door}, LevelVersionTr1, &error).Boxes.size(), 1u)
        << "type 106 is no door in TR1";
    const NavigationOverlay overlay =
        OverlayOfProject(*project, floorDat, {door}, LevelVersionTr2, &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GT(overlay.Boxes.size(), 2u);
    // The door's own sector and the one south of it (angle 0) are 1 x 1 boxes.
    int single = 0;
    for (const OverlayBox& box : overlay.Boxes)
        if (box.X1 - box.X0 == 1024 && box.Z1 - box.Z0 == 1024 && box.X0 == float(area.X0 + 3 * 1024))
            single += box.Z0 == float(area.Z0 + 3 * 1024) || box.Z0 == float(area.Z0 + 2 * 1024);
    EXPECT_EQ(single, 2);

    // A pushable block isolates only the sector it rests on.
    PlacedItem block = door;
    block.Type = 67; // a TR2 pushable block
    const NavigationOverlay blocked =
        OverlayOfProject(*project, floorDat, {block}, LevelVersionTr2, &error);
    ASSERT_TRUE(error.empty()) << error;
    int own = 0;
    for (const OverlayBox& box : blocked.Boxes)
        own += box.X1 - box.X0 == 1024 && box.Z1 - box.Z0 == 1024 &&
               box.X0 == float(area.X0 + 3 * 1024) && box.Z0 == float(area.Z0 + 3 * 1024);
    EXPECT_EQ(own, 1);
    EXPECT_GT(blocked.Boxes.size(), 1u);
}

} // namespace
