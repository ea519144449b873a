#include "../zolgraph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {
// An image that frees itself, filled with a pattern that tells every pixel
// apart (the value depends on the position and on a seed).
struct TestImage {
    IndexedImage Image{};
    TestImage(uint32_t width, uint32_t height, uint8_t seed) {
        CreateImage(Image, width, height);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                At(x, y) = static_cast<uint8_t>(seed + 7 * x + 31 * y);
    }
    ~TestImage() { FreeImage(Image); }
    uint8_t& At(uint32_t x, uint32_t y) { return Image.Pixels[y * Image.Width + x]; }
    std::vector<uint8_t> Pixels() const {
        return std::vector<uint8_t>(Image.Pixels, Image.Pixels + Image.Width * Image.Height);
    }
};

using Blit = void (*)(IndexedImage, IndexedImage, double, double);

// Checks every destination pixel: inside [x0, x0 + w) x [y0, y0 + h) it must
// combine with source pixel (x - dx, y - dy), elsewhere it must be unchanged.
void ExpectBlitted(const std::vector<uint8_t>& before, TestImage& destination, TestImage& source,
                   int x0, int y0, int w, int h, int dx, int dy,
                   const std::function<uint8_t(uint8_t, uint8_t)>& combine) {
    const uint32_t width = destination.Image.Width;
    for (uint32_t y = 0; y < destination.Image.Height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t old = before[y * width + x];
            const bool inside = int(x) >= x0 && int(x) < x0 + w && int(y) >= y0 && int(y) < y0 + h;
            const uint8_t want = inside ? combine(old, source.At(x - dx, y - dy)) : old;
            ASSERT_EQ(destination.At(x, y), want) << "at " << x << ", " << y;
        }
}

uint8_t Copy(uint8_t, uint8_t s) {
    return s;
}
} // namespace

struct ClipCase {
    const char* Name;
    uint32_t SourceWidth, SourceHeight, DestinationWidth, DestinationHeight;
    double X, Y;
    int X0, Y0, W, H; // the destination pixels that change (W or H 0: none)
};

// Cases print by name, so test listings stay readable.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.Name;
}

class BlitClipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BlitClipping, CopiesExactlyTheOverlap) {
    const ClipCase& c = GetParam();
    TestImage source(c.SourceWidth, c.SourceHeight, 100);
    TestImage destination(c.DestinationWidth, c.DestinationHeight, 1);
    const auto before = destination.Pixels();
    BlitImage(source.Image, destination.Image, c.X, c.Y);
    // Only a case that draws has a position that fits an int.
    const int dx = c.W ? static_cast<int>(c.X) : 0, dy = c.H ? static_cast<int>(c.Y) : 0;
    ExpectBlitted(before, destination, source, c.X0, c.Y0, c.W, c.H, dx, dy, Copy);
}

INSTANTIATE_TEST_SUITE_P(
    Blit, BlitClipping,
    ::testing::Values(ClipCase{"Inside", 4, 3, 10, 10, 2, 5, 2, 5, 4, 3},
                      ClipCase{"NegativeCorner", 10, 10, 20, 20, -3, -3, 0, 0, 7, 7},
                      ClipCase{"WiderThanDestination", 30, 2, 20, 5, -5, 1, 0, 1, 20, 2},
                      ClipCase{"LargerThanDestinationBothWays", 40, 40, 20, 10, -7, -9, 0, 0, 20,
                               10},
                      ClipCase{"RightAndBottomEdges", 6, 6, 10, 10, 7, 8, 7, 8, 3, 2},
                      ClipCase{"XEqualsWidth", 5, 5, 10, 10, 10, 0, 0, 0, 0, 0},
                      ClipCase{"YEqualsHeight", 5, 5, 10, 10, 0, 10, 0, 0, 0, 0},
                      ClipCase{"WhollyLeft", 5, 5, 10, 10, -6, 0, 0, 0, 0, 0},
                      ClipCase{"TouchingLeftEdge", 5, 5, 10, 10, -5, 0, 0, 0, 0, 0},
                      ClipCase{"WhollyAbove", 5, 5, 10, 10, 0, -5, 0, 0, 0, 0},
                      ClipCase{"FractionsTruncateTowardZero", 4, 4, 10, 10, 2.9, -0.9, 2, 0, 4, 4},
                      ClipCase{"OnePixel", 1, 1, 3, 3, 2, 2, 2, 2, 1, 1},
                      ClipCase{"FarAway", 4, 4, 10, 10, 1e300, -1e300, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Blit, CombinesByXorOrAnd) {
    struct Op {
        Blit Function;
        uint8_t (*Combine)(uint8_t, uint8_t);
    };
    const Op ops[] = {
        {BlitXor, [](uint8_t d, uint8_t s) -> uint8_t { return d ^ s; }},
        {BlitOr, [](uint8_t d, uint8_t s) -> uint8_t { return d | s; }},
        {BlitAnd, [](uint8_t d, uint8_t s) -> uint8_t { return d & s; }},
    };
    // Odd widths, so runs do not fall on four-byte boundaries.
    struct Place {
        uint32_t Size;
        double X, Y;
        int X0, Y0, W, H;
    };
    const Place places[] = {{1, 4, 5, 4, 5, 1, 1},
                            {3, 0, 0, 0, 0, 3, 3},
                            {3, -1, 9, 0, 9, 2, 2},
                            {37, 3, 2, 3, 2, 34, 9}};
    for (const Op& op : ops)
        for (const Place& p : places) {
            TestImage source(p.Size, p.Size, 0x5A);
            TestImage destination(37, 11, 0xC3);
            const auto before = destination.Pixels();
            op.Function(source.Image, destination.Image, p.X, p.Y);
            ExpectBlitted(before, destination, source, p.X0, p.Y0, p.W, p.H, static_cast<int>(p.X),
                          static_cast<int>(p.Y), op.Combine);
        }
}

TEST(Blit, XorTwiceRestoresAndXorThenAndLeavesTheThumbnailOverBlack) {
    TestImage map(50, 40, 3);
    TestImage thumbnail(13, 9, 77);
    const auto before = map.Pixels();
    BlitXor(thumbnail.Image, map.Image, 20.5, -2);
    EXPECT_NE(map.Pixels(), before);
    BlitXor(thumbnail.Image, map.Image, 20.5, -2);
    EXPECT_EQ(map.Pixels(), before);

    // The map merges a thumbnail with XOR then AND: the thumbnail's value
    // with the bits of the old background cleared.
    BlitXor(thumbnail.Image, map.Image, 5, 6);
    BlitAnd(thumbnail.Image, map.Image, 5, 6);
    ExpectBlitted(before, map, thumbnail, 5, 6, 13, 9, 5, 6,
                  [](uint8_t d, uint8_t s) -> uint8_t { return s & ~d; });
}

TEST(Blit, InvalidImagesAreLeftAlone) {
    TestImage image(4, 4, 1);
    IndexedImage released{};
    const auto before = image.Pixels();
    for (Blit blit : {BlitImage, BlitXor, BlitOr, BlitAnd}) {
        blit(released, image.Image, 0, 0);
        blit(image.Image, released, 0, 0);
    }
    BlitBlock(released, image.Image, 0, 0, 3, 3, 0, 0);
    BlitBlock(image.Image, released, 0, 0, 3, 3, 0, 0);
    ClearImage(released, 5);
    EXPECT_EQ(image.Pixels(), before);
}

struct BlockCase {
    const char* Name;
    double X1, Y1, X2, Y2, X, Y;
    int X0, Y0, W, H; // destination pixels that change
    int Dx, Dy;       // destination pixel (x, y) comes from source (x - Dx, y - Dy)
};

void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.Name;
}

class BlitBlockCases : public ::testing::TestWithParam<BlockCase> {};

// A 16-pixel-wide strip of three 16 x 16 tiles (48 rows) into a 20 x 20 image.
TEST_P(BlitBlockCases, CopiesTheClippedBlock) {
    const BlockCase& c = GetParam();
    TestImage strip(16, 48, 200);
    TestImage destination(20, 20, 9);
    const auto before = destination.Pixels();
    BlitBlock(strip.Image, destination.Image, c.X1, c.Y1, c.X2, c.Y2, c.X, c.Y);
    ExpectBlitted(before, destination, strip, c.X0, c.Y0, c.W, c.H, c.Dx, c.Dy, Copy);
}

INSTANTIATE_TEST_SUITE_P(
    Blit, BlitBlockCases,
    ::testing::Values(
        // Rows 16..32 name 17 rows; the first 16 fill the destination's rows
        // 0..15 and the 17th lands on row 16.
        BlockCase{"SecondTile", 0, 16, 15, 32, 0, 0, 0, 0, 16, 17, 0, -16},
        BlockCase{"SecondTileExactly", 0, 16, 15, 31, 2, 3, 2, 3, 16, 16, 2, -13},
        BlockCase{"PastLastColumn", 10, 0, 40, 1, 0, 0, 0, 0, 6, 2, -10, 0},
        BlockCase{"PastLastRow", 0, 40, 3, 60, 0, 0, 0, 0, 4, 8, 0, -40},
        BlockCase{"ClippedByDestination", 0, 0, 15, 15, 12, 15, 12, 15, 8, 5, 12, 15},
        BlockCase{"NegativePosition", 0, 0, 15, 15, -4, -6, 0, 0, 12, 10, -4, -6},
        BlockCase{"ShiftedPastTheBlock", 0, 0, 15, 15, -16, 0, 0, 0, 0, 0, 0, 0},
        BlockCase{"ShiftedPastTheSource", 0, 0, 40, 15, -20, 0, 0, 0, 0, 0, 0, 0},
        BlockCase{"NegativeSourceColumn", -3, 0, 5, 0, 0, 0, 3, 0, 6, 1, 3, 0},
        BlockCase{"CornersReversed", 5, 20, 2, 18, 1, 1, 1, 1, 4, 3, -1, -17},
        BlockCase{"XEqualsWidth", 0, 0, 15, 15, 20, 0, 0, 0, 0, 0, 0, 0},
        BlockCase{"OnePixel", 7, 7, 7, 7, 19, 19, 19, 19, 1, 1, 12, 12}),
    [](const auto& info) { return std::string(info.param.Name); });
