#include "editor/model/project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <set>
#include <utility>

TEST(ShapeTable, EveryEntryKeepsItsStepAndCornerRules) {
    ASSERT_EQ(ShapeTable.Count, 16);
    for (const ShapeEntry& e : ShapeTable.Entries) {
        int32_t c[8]; // the packed entry's corners are not aligned
        std::memcpy(c, e.Corners, sizeof c);
        EXPECT_EQ(e.Steps * 256, *std::max_element(c, c + 8));
        // The last four corners are the first four in the order 4th, 1st, 2nd, 3rd.
        EXPECT_EQ(c[4], c[3]);
        EXPECT_EQ(c[5], c[0]);
        EXPECT_EQ(c[6], c[1]);
        EXPECT_EQ(c[7], c[2]);
        EXPECT_EQ(e.Reserved[0] | e.Reserved[1], 0);
    }
    // Shape field 16 selects the last entry, the eighth slope.
    const ShapeEntry& last = ShapeTable.Entries[16 - 1];
    EXPECT_EQ(+last.SlopeId, 8);
    EXPECT_EQ(+last.Corners[0], 1024);
    EXPECT_EQ(+last.Corners[1], 0);
    EXPECT_EQ(+ShapeTable.Entries[4].SlopeId, 1);
}

namespace {

// A shape's heights at its four corners.
using Heights = std::array<int32_t, 4>;

Heights HeightsOf(const ShapeEntry& e) {
    Heights h;
    std::memcpy(h.data(), e.Corners, sizeof h);
    return h;
}

// The planar slopes between 0, 512 and 1024 that tilt along one axis: the
// corners pair up (the first with `partner`, the other two with each other)
// at one height per pair. Each rise, falling or rising, over the lower half,
// the upper half and the whole.
std::set<Heights> SlopesAlong(int partner) {
    std::set<Heights> slopes;
    for (const auto& [low, high] : {std::pair{0, 512}, {512, 1024}, {0, 1024}})
        for (const auto& [first, second] : {std::pair{low, high}, {high, low}}) {
            Heights h;
            for (int c = 0; c < 4; ++c)
                h[c] = (c == 0 || c == partner) ? first : second;
            slopes.insert(h);
        }
    return slopes;
}

// How a shape tilts: the rise from each corner to the next, whatever its
// height.
std::array<int32_t, 3> TiltOf(const Heights& h) {
    return {h[1] - h[0], h[2] - h[1], h[3] - h[2]};
}

} // namespace

// The rules above hold for many wrong tables too. These pin the shapes down
// from what they are: four flat ones from a whole block down to a quarter,
// then the six slopes of one axis (the left and right view's) and the six of
// the other (the back and front view's), and one slope id for each tilt,
// numbered as the tilts first appear.
TEST(ShapeTable, FlatShapesThenTheSlopesOfEachAxisWithOneIdPerTilt) {
    for (int i = 0; i < 4; ++i) {
        const Heights h = HeightsOf(ShapeTable.Entries[i]);
        const int32_t height = (4 - i) * 256;
        EXPECT_EQ(h, (Heights{height, height, height, height})) << i;
        EXPECT_EQ(+ShapeTable.Entries[i].SlopeId, 0) << i;
    }
    std::set<Heights> firstAxis, secondAxis;
    for (int i = 4; i < 16; ++i)
        (i < 10 ? firstAxis : secondAxis).insert(HeightsOf(ShapeTable.Entries[i]));
    EXPECT_EQ(firstAxis, SlopesAlong(1));
    EXPECT_EQ(secondAxis, SlopesAlong(3));

    std::map<std::array<int32_t, 3>, int> idOfTilt;
    for (int i = 4; i < 16; ++i) {
        const auto tilt = TiltOf(HeightsOf(ShapeTable.Entries[i]));
        const int next = int(idOfTilt.size()) + 1;
        const int id = idOfTilt.emplace(tilt, next).first->second;
        EXPECT_EQ(+ShapeTable.Entries[i].SlopeId, id) << i;
    }
    EXPECT_EQ(idOfTilt.size(), 8u);
}

TEST(FloorDataIndexGrid, GivesTwoWordsPerSingleSlopeAndFourPerPair) {
    EXPECT_EQ(FloorDataIndexGrid[0][0], 0);
    for (int f = 0; f <= 8; ++f) {
        for (int c = 0; c <= 8; ++c) {
            int expected = 0;
            if (f == 0 && c > 0)
                expected = 17 + 2 * (c - 1);
            else if (f > 0 && c == 0)
                expected = 1 + 2 * (f - 1);
            else if (f > 0)
                expected = 33 + 4 * (8 * (f - 1) + (c - 1));
            EXPECT_EQ(FloorDataIndexGrid[f][c], expected) << f << "," << c;
        }
    }
    EXPECT_EQ(FloorDataIndexGrid[8][8], 285);
}
