#include "editor/model/project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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

// The rules above hold for many wrong tables too: each entry's steps, first
// four corners and slope id, typed out.
TEST(ShapeTable, EntriesHoldTheirShapes) {
    struct Entry {
        int Steps, C0, C1, C2, C3, SlopeId;
    };
    const Entry expected[16] = {
        {4, 1024, 1024, 1024, 1024, 0}, {3, 768, 768, 768, 768, 0}, {2, 512, 512, 512, 512, 0},
        {1, 256, 256, 256, 256, 0},     {2, 512, 512, 0, 0, 1},     {4, 1024, 1024, 512, 512, 1},
        {4, 512, 512, 1024, 1024, 2},   {2, 0, 0, 512, 512, 2},     {4, 1024, 1024, 0, 0, 3},
        {4, 0, 0, 1024, 1024, 4},       {2, 0, 512, 512, 0, 5},     {4, 512, 1024, 1024, 512, 5},
        {4, 1024, 512, 512, 1024, 6},   {2, 512, 0, 0, 512, 6},     {4, 0, 1024, 1024, 0, 7},
        {4, 1024, 0, 0, 1024, 8},
    };
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const ShapeEntry& e = ShapeTable.Entries[i];
        int32_t c[8];
        std::memcpy(c, e.Corners, sizeof c);
        EXPECT_EQ(e.Steps, expected[i].Steps);
        EXPECT_EQ(c[0], expected[i].C0);
        EXPECT_EQ(c[1], expected[i].C1);
        EXPECT_EQ(c[2], expected[i].C2);
        EXPECT_EQ(c[3], expected[i].C3);
        EXPECT_EQ(+e.SlopeId, expected[i].SlopeId);
    }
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
