/*
 * Builds small fixture levels in memory, writes them to files, reads them back with
 * LoadBaseTextures and checks the pixels that CutObjectTexture takes from the loaded pages. The
 * records are laid out byte by byte here, so their layout is checked apart from the decoder. Texel
 * values are chosen so that a wrong page, channel order or edge changes an expected pixel. The
 * last tests cover a single record decoded directly, files that can't be loaded, and records that
 * have nothing to cut.
 */
#include "level_fixture.h"
#include "object_textures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One corner as the file stores it: texel x and y, each on its near (false)
// or far (true) edge.
struct Corner {
    uint8_t X, Y;
    bool FarX, FarY;
};

// A 20-byte object texture record assembled by hand: attribute, tile, then
// per corner Xcoordinate, Xpixel, Ycoordinate, Ypixel. Three corners give a
// triangle (the fourth stays zero).
void AppendTexture(std::vector<uint8_t>& bytes, uint16_t attribute, uint16_t tile,
                   const std::vector<Corner>& corners) {
    bytes.push_back(attribute & 0xFF);
    bytes.push_back(attribute >> 8);
    bytes.push_back(tile & 0xFF);
    bytes.push_back(tile >> 8);
    // The fraction byte puts a corner just inside its texel's near edge (1/256) or far edge
    // (255/256). For Quad, x runs from 8 + 1/256 to 15 + 255/256, which takes in the eight texels
    // 8 to 15. A missing fourth corner still gets its four bytes, since each record must be 20
    // bytes long for the next one to start in the right place.
    for (std::size_t c = 0; c < 4; ++c) {
        if (c < corners.size()) {
            bytes.push_back(corners[c].FarX ? 255 : 1);
            bytes.push_back(corners[c].X);
            bytes.push_back(corners[c].FarY ? 255 : 1);
            bytes.push_back(corners[c].Y);
        } else {
            bytes.insert(bytes.end(), 4, 0);
        }
    }
}

// The quad over texels x 8..15, y 16..23.
const std::vector<Corner> Quad = {{8, 16, false, false}, {15, 16, true, false},
                                  {15, 23, true, true},  {8, 23, false, true}};
// The triangle over the upper-left half of texels 0..15 (corners at the
// top-left, top-right and bottom-left).
const std::vector<Corner> UpperLeftTriangle = {
    {0, 0, false, false}, {15, 0, true, false}, {0, 15, false, true}};

// Pixels are stored row by row. The bounds check covers the whole array and not the row, so an x
// equal to Width reads the first pixel of the next row; the tests therefore check the picture's
// size first.
uint32_t At(const ArgbPicture& picture, int x, int y) {
    return picture.Pixels.at(static_cast<std::size_t>(y) * picture.Width + x);
}

// A load error is reported but does not stop the test, because EXPECT_EQ is not fatal. Callers
// assert the counts of pages and textures before they index into them.
BaseTextures LoadFixture(const FixtureLevel& level, const std::string& name) {
    std::string error;
    BaseTextures textures = LoadBaseTextures(WriteFixtureFile(LevelFileBytes(level), name), error);
    EXPECT_EQ(error, "");
    return textures;
}

TEST(ObjectTextures, Tr1PagesGoThroughThePaletteScaledFromSixBits) {
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr1);
    level.TileCount = 1;
    // One page is 256 x 256 texels of one byte each, an index into the palette of 256 three-byte
    // colours.
    level.Tiles8.assign(65536, 7);
    level.Palette8.assign(768, 0);
    level.Palette8[3 * 7 + 0] = 63; // index 7: (63, 32, 1)
    level.Palette8[3 * 7 + 1] = 32;
    level.Palette8[3 * 7 + 2] = 1;
    level.Palette8[0] = 63;               // index 0 has a colour but is see-through
    level.Tiles8[20 * 256 + 10] = 0;      // texel (10, 20)
    level.ObjectTextures.clear();
    AppendTexture(level.ObjectTextures, 0, 0, UpperLeftTriangle);
    // The quad is record 1 and has attribute 1, so reading record 0 by mistake would show in both
    // the cut size and the attribute.
    AppendTexture(level.ObjectTextures, 1, 0, Quad);

    const BaseTextures textures = LoadFixture(level, "palette.PHD");
    ASSERT_EQ(textures.Pages.size(), 1u);
    ASSERT_EQ(textures.Textures.size(), 2u);
    const ArgbPicture tile = CutObjectTexture(textures, 1);
    ASSERT_EQ(tile.Width, 8);
    ASSERT_EQ(tile.Height, 8);
    // The expected bytes equal (v << 2) | (v >> 4): 32 gives 128 + 2 = 130, and 63 gives 252 + 3 =
    // 255.
    EXPECT_EQ(At(tile, 0, 0), 0xFFFF8204u); // 63 -> 255, 32 -> 130, 1 -> 4
    // The cut starts at texel (8, 16), so page texel (10, 20) lands at (2, 4).
    EXPECT_EQ(At(tile, 2, 4), 0u);          // texel (10, 20): index 0
    EXPECT_EQ(textures.Textures[1].Attribute, 1);
}

TEST(ObjectTextures, Tr2PagesComeFromTheSixteenBitPagesInArgb1555) {
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr2);
    level.TileCount = 2;
    level.Tiles8.assign(2 * 65536, 0); // would be see-through if it were used
    level.Tiles16.assign(2 * 131072, 0);
    // Stores a texel low byte first. Each page takes 65536 two-byte texels, so page 1 starts at
    // byte 131072.
    auto put16 = [&](int page, int x, int y, uint16_t texel) {
        const std::size_t at = (std::size_t(page) * 65536 + std::size_t(y) * 256 + x) * 2;
        level.Tiles16[at] = texel & 0xFF;
        level.Tiles16[at + 1] = texel >> 8;
    };
    for (int y = 16; y < 24; ++y)
        for (int x = 8; x < 16; ++x)
            put16(1, x, y, 0x8000 | (16 << 10) | (8 << 5) | 1);
    put16(1, 9, 17, 0x7FFF); // white, but alpha bit 0
    put16(1, 10, 17, 0xFC00); // opaque pure red
    level.ObjectTextures.clear();
    // The quad lies on page 1 while page 0 stays zero, so cutting from the wrong page would give
    // transparent pixels.
    AppendTexture(level.ObjectTextures, 0, 1, Quad);

    const BaseTextures textures = LoadFixture(level, "argb.TR2");
    ASSERT_EQ(textures.Pages.size(), 2u);
    const ArgbPicture tile = CutObjectTexture(textures, 0);
    ASSERT_EQ(tile.Width, 8);
    // Five bits widen as (v << 3) | (v >> 2): 16 gives 128 + 4 = 132, and 8 gives 64 + 2 = 66.
    EXPECT_EQ(At(tile, 0, 0), 0xFF844208u); // 16 -> 132, 8 -> 66, 1 -> 8
    EXPECT_EQ(At(tile, 1, 1) >> 24, 0u);    // transparent
    EXPECT_EQ(At(tile, 2, 1), 0xFFFF0000u);
}

TEST(ObjectTextures, Tr3TriangleKeepsOnlyItsHalfOfTheBox) {
    FixtureLevel level = MakeFixtureLevel(LevelVersionTr3);
    level.TileCount = 1;
    level.Tiles8.assign(65536, 0);
    level.Tiles16.assign(131072, 0xFF); // opaque white everywhere
    level.ObjectTextures.clear();
    AppendTexture(level.ObjectTextures, 0, 0, Quad);
    // The tile's high bit marks triangles only in later games: ignored.
    AppendTexture(level.ObjectTextures, 0, 0x8000, UpperLeftTriangle);

    const BaseTextures textures = LoadFixture(level, "triangle.TR2");
    ASSERT_EQ(textures.Textures.size(), 2u);
    EXPECT_FALSE(textures.Textures[0].Triangle);
    EXPECT_TRUE(textures.Textures[1].Triangle);
    // The stored tile was 0x8000; with its high bit dropped, page 0 is left.
    EXPECT_EQ(textures.Textures[1].Page, 0);
    const ArgbPicture tile = CutObjectTexture(textures, 1);
    ASSERT_EQ(tile.Width, 16);
    ASSERT_EQ(tile.Height, 16);
    // These texels have x + y of at most 15, and (15, 0), (0, 15) and (8, 7) lie on the diagonal
    // itself, which belongs to the triangle. The texels in the next loop have a sum above 15 and
    // must come out transparent.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {7, 7}, {8, 7}})
        EXPECT_EQ(At(tile, x, y), 0xFFFFFFFFu) << x << "," << y;
    for (auto [x, y] : {std::pair{15, 15}, {9, 9}, {15, 8}})
        EXPECT_EQ(At(tile, x, y), 0u) << x << "," << y;
}

TEST(ObjectTextures, CornersAreEightDotEightTexelPositions) {
    // Corner bytes: Xcoordinate 0x80, Xpixel 3, Ycoordinate 255, Ypixel 200.
    std::array<uint8_t, 20> bytes{2, 0, 5, 0, 0x80, 3, 255, 200};
    const ObjectTextureRecord record = DecodeObjectTexture(bytes.data());
    EXPECT_EQ(record.Attribute, 2);
    EXPECT_EQ(record.Page, 5);
    // The pixel byte is the whole part and the coordinate byte the fraction in 256ths: 3 + 128/256
    // = 3.5.
    EXPECT_FLOAT_EQ(record.Corners[0].U, 3.5f);
    EXPECT_FLOAT_EQ(record.Corners[0].V, 200 + 255 / 256.0f);
    // The array's remaining bytes are zero, and a fourth corner of zeros is what marks a triangle.
    EXPECT_TRUE(record.Triangle);
}

// The same error string serves all three loads. Each check looks for that load's own path, so text
// left from an earlier load can't satisfy it.
TEST(ObjectTextures, MissingOrForeignBaseLevelIsNamedInTheError) {
    std::string error;
    const std::string missing = FixtureFolder() + "/absent.PHD";
    EXPECT_TRUE(LoadBaseTextures(missing, error).Textures.empty());
    EXPECT_NE(error.find(missing), std::string::npos) << error;

    const std::string foreign = WriteFixtureFile({33, 0, 0, 0}, "foreign.PHD");
    EXPECT_TRUE(LoadBaseTextures(foreign, error).Pages.empty());
    EXPECT_NE(error.find(foreign), std::string::npos) << error;

    // The version 32 is accepted, unlike 33 above, so the load goes on and runs out of bytes after
    // the single one that follows.
    const std::string shortFile = WriteFixtureFile({32, 0, 0, 0, 1}, "short.PHD");
    LoadBaseTextures(shortFile, error);
    EXPECT_NE(error.find(shortFile), std::string::npos) << error;
    EXPECT_NE(error.find("Read beyond end of file"), std::string::npos) << error;
}

TEST(ObjectTextures, RecordsOnAbsentPagesOrPastTheTableCutToNothing) {
    BaseTextures textures;
    // Record 0 exists but names page 3 of a set with no pages. Indices 1 and -1 then fall on
    // either side of the one-entry table.
    textures.Textures.push_back(ObjectTextureRecord{0, 3, false, {}});
    EXPECT_TRUE(CutObjectTexture(textures, 0).Pixels.empty());
    EXPECT_TRUE(CutObjectTexture(textures, 1).Pixels.empty());
    EXPECT_TRUE(CutObjectTexture(textures, -1).Pixels.empty());
}

} // namespace
