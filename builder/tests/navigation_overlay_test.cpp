#include "builder/navigation_overlay.h"

#include "navigation_fixture.h"

#include <gtest/gtest.h>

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
