/*
 * Checks the drawing primitives pixel by pixel on small images. Points and lines are drawn in
 * colour 1 on a fresh, zero-filled image and read back as a set of coordinates; grids are compared
 * with a formula for every pixel. The drawing calls take the image record by value, yet their
 * writes reach the test's image because the copy points to the same pixels. Each test frees what
 * it creates.
 */
#include "../zolgraph.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {
using Points = std::set<std::pair<int, int>>;

// The pixels set to colour 1 on a cleared image.
Points Drawn(const IndexedImage& image) {
    // A set ignores the order of drawing and pixels drawn twice; only which pixels were hit is
    // compared.
    Points points;
    for (uint32_t y = 0; y < image.Height; ++y)
        for (uint32_t x = 0; x < image.Width; ++x)
            if (image.Pixels[y * image.Width + x] == 1)
                points.insert({int(x), int(y)});
    return points;
}
} // namespace

TEST(Draw, ClearSetsEveryPixel) {
    IndexedImage image{};
    CreateImage(image, 3, 3);
    ClearImage(image, 0xA5);
    EXPECT_EQ(std::vector<uint8_t>(image.Pixels, image.Pixels + 9), std::vector<uint8_t>(9, 0xA5));
    FreeImage(image);
}

TEST(Draw, PutPixelSkipsPointsOutside) {
    IndexedImage image{};
    CreateImage(image, 4, 3);
    // Every side is tried just outside. Without a check on x, (4, 0) would land at index 4, which
    // is pixel (0, 1).
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {4, 3}})
        PutPixel(x, y, 1, image);
    EXPECT_TRUE(Drawn(image).empty());
    PutPixel(3, 2, 1, image);
    PutPixel(0, 0, 1, image);
    EXPECT_EQ(Drawn(image), (Points{{0, 0}, {3, 2}}));
    FreeImage(image);

    IndexedImage released{};
    PutPixel(0, 0, 1, released); // width and height 0: nothing
}

struct LineCase {
    int X1, Y1, X2, Y2;
    Points Expected;
};

TEST(Draw, LinePixelsFollowTheSingleAccumulatorStepping) {
    // In both directions of the 4 by 2 line the y step falls on the first and third moves. Walking
    // back from (4, 2) therefore puts x = 3 on row 1, where the forward line has it on row 2.
    const LineCase cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}}, // not the mirror of the above
        {2, 2, 2, 2, {{2, 2}}},
        {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {5, 1, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        // Equal lengths take the y branch (|dx| > |dy| is strict) and still
        // step diagonally every time.
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {1, 0, 2, 5, {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {0, 5, 5, 0, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
        {0, 0, 5, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
        // Points outside are skipped, the rest of the line is drawn.
        {-2, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
        {5, 5, 8, 8, {{5, 5}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2);
        IndexedImage image{};
        // Coordinates 0 to 5 are inside, so the line from (5, 5) to (8, 8) keeps only its first
        // point.
        CreateImage(image, 6, 6);
        DrawLine(c.X1, c.Y1, c.X2, c.Y2, 1, image);
        EXPECT_EQ(Drawn(image), c.Expected);
        FreeImage(image);
    }
}

TEST(Draw, MapGridIs962SquareWithLinesOnEveryTenthPixel) {
    IndexedImage image{};
    NewGridImage(10, 10, 96, 96, 1, 7, image);
    ASSERT_TRUE(ImageIsValid(image));
    ASSERT_EQ(image.Width, 962u);
    ASSERT_EQ(image.Height, 962u);
    for (uint32_t y = 0; y < 962; ++y)
        for (uint32_t x = 0; x < 962; ++x) {
            // Lines run the full width and height, so column 961 and row 961 are background except
            // where a crossing line passes through.
            const bool line = (x % 10 == 0 && x <= 960) || (y % 10 == 0 && y <= 960);
            // ASSERT stops at the first wrong pixel; EXPECT could report over 900,000 of them.
            ASSERT_EQ(image.Pixels[y * 962 + x], line ? 1 : 7) << x << ", " << y;
        }
    EXPECT_EQ(image.Palette, nullptr);
    FreeImage(image);
}

TEST(Draw, GridOfUnevenCells) {
    IndexedImage image{};
    // Rows come before columns in the arguments. The size is cells times cell size plus 2: 3 * 4 +
    // 2 = 14 wide, 2 * 3 + 2 = 8 high.
    NewGridImage(4, 3, 2, 3, 1, 0, image); // 3 columns of 4, 2 rows of 3
    ASSERT_EQ(image.Width, 14u);
    ASSERT_EQ(image.Height, 8u);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 14; ++x) {
            const bool line = (x % 4 == 0 && x <= 12) || (y % 3 == 0 && y <= 6);
            ASSERT_EQ(image.Pixels[y * 14 + x], line ? 1 : 0) << x << ", " << y;
        }

    // Redrawing clears first: nothing of an earlier picture survives.
    image.Pixels[15] = 99;
    // Pixel 15 is (1, 1), inside the first cell and on no line, so only the clearing can replace
    // the 99.
    DrawGrid(4, 3, 2, 3, 2, 5, image);
    EXPECT_EQ(image.Pixels[15], 5);
    EXPECT_EQ(image.Pixels[0], 2);
    FreeImage(image);
}

TEST(Draw, GridCountsAreTakenModulo256) {
    IndexedImage image{};
    NewGridImage(3, 3, 257, 258, 1, 0, image); // 1 row, 2 columns
    EXPECT_EQ(image.Width, 8u);
    EXPECT_EQ(image.Height, 5u);
    EXPECT_EQ(image.Pixels[3 * 8 + 6], 1); // bottom line reaches the right
    EXPECT_EQ(image.Pixels[1 * 8 + 7], 0); // last column stays background
    FreeImage(image);
}
