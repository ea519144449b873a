/*
 * Exercises the 8-bit BMP reader and writer against files on disk. The loading tests describe a
 * file with BmpFixture, damage or vary it, save it into the test's folder and compare what
 * LoadBmp8 puts into the image, or the IoError it raises. The saving tests go the other way and
 * compare the written bytes, then load them again. The tests share one image record per test,
 * which starts zeroed, so that loading or releasing it is valid at any point.
 */
#include "../bmp_writer.h"
#include "../zolgraph.h"
#include "bmp_fixture.h"

#include "level/io_error.h"
#include "temp_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Owns the image a test loads into. TearDown also runs after a failed ASSERT has left the test
// early, so the tests need not release image_ themselves; any further image they create is theirs
// to free.
class Bmp : public ::testing::Test {
  protected:
    void TearDown() override { FreeImage(image_); }
    std::string Path(const std::string& name) const { return dir_.File(name); }

    TempFolder dir_{"bmp-" + CurrentTestName()};
    IndexedImage image_{};
};

// Rows lie in memory without padding, so Width * Height bytes from Pixels are the whole picture,
// top row first.
std::vector<uint8_t> PixelsOf(const IndexedImage& image) {
    return std::vector<uint8_t>(image.Pixels, image.Pixels + image.Width * image.Height);
}

} // namespace

TEST_F(Bmp, LoadsPaddedRowsBottomUp) {
    BmpFixture bmp(5, 3); // rows stored 8 bytes long, 3 of them padding
    bmp.Save(Path("a.bmp"));
    // 54 header bytes and 256 colour entries of 4 bytes make 1078; the three 8-byte rows bring the
    // file to 1102.
    ASSERT_EQ(bmp.Bytes().size(), 1078u + 3 * 8);

    LoadBmp8(Path("a.bmp"), image_);
    ASSERT_TRUE(ImageIsValid(image_));
    EXPECT_EQ(image_.Width, 5u);
    EXPECT_EQ(image_.Height, 3u);
    // The fixture's rows, top first: the file's last stored row is the top.
    EXPECT_EQ(PixelsOf(image_),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25}));
    EXPECT_NE(image_.Palette, nullptr);
}

TEST_F(Bmp, PaletteComponentsAreQuartered) {
    BmpFixture bmp(4, 1);
    bmp.SetColour(0, 255, 128, 7);
    bmp.SetColour(255, 4, 3, 252);
    bmp.Save(Path("p.bmp"));

    LoadBmp8(Path("p.bmp"), image_);
    ASSERT_NE(image_.Palette, nullptr);
    // Each component is divided by 4 and truncated: 255 gives 63, 128 gives 32, 7 gives 1 and 3
    // gives 0. The palette holds red, green, blue per entry, so entry 255 starts at 765.
    EXPECT_EQ(image_.Palette[0], 63);
    EXPECT_EQ(image_.Palette[1], 32);
    EXPECT_EQ(image_.Palette[2], 1);
    EXPECT_EQ(image_.Palette[765], 1);
    EXPECT_EQ(image_.Palette[766], 0);
    EXPECT_EQ(image_.Palette[767], 63);

    uint8_t palette[768];
    // 0x55 is 85, above the 63 a quartered component can reach, so a byte the palette reader
    // failed to write would show in the comparison.
    std::memset(palette, 0x55, sizeof palette);
    LoadBmpPalette(Path("p.bmp"), palette);
    EXPECT_EQ(std::vector<uint8_t>(palette, palette + 768),
              std::vector<uint8_t>(image_.Palette, image_.Palette + 768));
}

// Writers may store only the colours a picture uses; the rows then start
// right after the shorter table, and the missing entries are black.
TEST_F(Bmp, ShortColourTableMovesThePixelRows) {
    BmpFixture bmp(3, 2);
    bmp.ColoursUsed = 16;
    bmp.SetColour(15, 40, 80, 120);
    bmp.SetColour(16, 255, 255, 255); // beyond the table: not in the file
    bmp.Save(Path("16.bmp"));
    // Sixteen entries take 64 bytes, so the rows start at 118, and each 3-pixel row is padded to 4
    // bytes.
    ASSERT_EQ(bmp.Bytes().size(), 54u + 64 + 2 * 4);

    LoadBmp8(Path("16.bmp"), image_);
    EXPECT_EQ(PixelsOf(image_), (std::vector<uint8_t>{1, 2, 3, 11, 12, 13}));
    EXPECT_EQ(image_.Palette[45], 10);
    EXPECT_EQ(image_.Palette[46], 20);
    EXPECT_EQ(image_.Palette[47], 30);
    // Entry 16 starts at 48. A reader that took 256 entries regardless would read the bottom row
    // 11, 12, 13 as blue, green, red and find 13 / 4 = 3 here.
    EXPECT_EQ(image_.Palette[48], 0);
}

TEST_F(Bmp, ReloadReplacesImageAndItsPalette) {
    BmpFixture(3, 2).Save(Path("small.bmp"));
    BmpFixture(7, 9).Save(Path("big.bmp"));
    LoadBmp8(Path("small.bmp"), image_);
    LoadBmp8(Path("big.bmp"), image_);
    EXPECT_EQ(image_.Width, 7u);
    EXPECT_EQ(image_.Height, 9u);
    // The last pixel: row 8, column 6. The fixture's pixels are row * 10 + column + 1, hence 87.
    EXPECT_EQ(image_.Pixels[8 * 7 + 6], 80 + 7);
}

// Every refused file leaves the image as it was and names the file and the
// reason.
TEST_F(Bmp, RefusesBrokenFilesAndKeepsTheImage) {
    // One way to spoil a valid 5 x 3 file, and a part of the message that must explain the
    // refusal.
    struct Case {
        const char* Name;
        std::function<void(BmpFixture&)> Break;
        const char* Reason;
    };
    // The cuts are measured on the 1102-byte file: dropping 1 byte shortens the last row, 524
    // leaves 578 bytes and ends inside the colour table, and 1082 leaves 20 and ends inside the
    // header.
    const Case cases[] = {
        {"signature", [](BmpFixture& b) { b.Signature[0] = 'X'; }, "\"BM\" signature"},
        {"24 bits", [](BmpFixture& b) { b.Bits = 24; }, "24 bits per pixel"},
        {"4 bits", [](BmpFixture& b) { b.Bits = 4; }, "4 bits per pixel"},
        {"rle", [](BmpFixture& b) { b.Compression = 1; }, "compressed"},
        {"zero height", [](BmpFixture& b) { b = BmpFixture(5, 0); }, "invalid picture size 5 x 0"},
        {"zero width", [](BmpFixture& b) { b = BmpFixture(0, 3); }, "invalid picture size 0 x 3"},
        {"top-down", [](BmpFixture& b) { b.Height = -3; }, "invalid picture size 5 x -3"},
        {"short rows", [](BmpFixture& b) { b.DropBytes = 1; }, "Read beyond end of file"},
        {"short table", [](BmpFixture& b) { b.DropBytes = 3 * 8 + 500; },
         "Read beyond end of file"},
        {"short header", [](BmpFixture& b) { b.DropBytes = 1078 + 3 * 8 - 20; },
         "Read beyond end of file"},
    };
    BmpFixture good(2, 2);
    good.Save(Path("good.bmp"));
    LoadBmp8(Path("good.bmp"), image_);
    // A copy of the record only, sharing its buffers with image_. It serves to compare addresses
    // and must not be freed.
    const IndexedImage before = image_;
    uint8_t palette[768];
    std::memset(palette, 0x55, sizeof palette);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BmpFixture bmp(5, 3);
        c.Break(bmp);
        const std::string path = Path("bad.bmp");
        bmp.Save(path);
        try {
            LoadBmp8(path, image_);
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const IoError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(path));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.Reason));
        }
        // The palette reader must refuse the same files, even the one that lacks only a byte of
        // its last row.
        EXPECT_THROW(LoadBmpPalette(path, palette), IoError);
        EXPECT_TRUE(ImageIsValid(image_));
        EXPECT_EQ(image_.Pixels, before.Pixels);
        EXPECT_EQ(image_.Palette, before.Palette);
        EXPECT_EQ(image_.Width, 2u);
        EXPECT_EQ(palette[0], 0x55);
    }
}

TEST_F(Bmp, MissingFileNamesThePath) {
    try {
        LoadBmp8(Path("none.bmp"), image_);
        FAIL() << "loaded";
    } catch (const IoError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(Path("none.bmp")));
    }
    // The record was zeroed before the call, and a failed load must not turn it into a valid
    // image.
    EXPECT_FALSE(ImageIsValid(image_));
}

TEST_F(Bmp, SaveWritesAStandardHeaderAndPaddedBottomUpRows) {
    CreateImage(image_, 5, 3);
    for (int i = 0; i < 15; ++i)
        image_.Pixels[i] = static_cast<uint8_t>(i + 1);
    uint8_t palette[768] = {};
    palette[0] = 63; // entry 0: red 63, green 32, blue 1
    palette[1] = 32;
    palette[2] = 1;
    palette[767] = 10; // entry 255: blue 10
    // CreateImage attaches no palette, so the colours in the file can come only from the argument.
    SaveBmp8(Path("out.bmp"), image_, palette);

    const std::vector<uint8_t> bytes = ReadBytes(Path("out.bmp"));
    ASSERT_EQ(bytes.size(), 1078u + 24);
    const std::vector<uint8_t> header(bytes.begin(), bytes.begin() + 54);
    // clang-format off
    const std::vector<uint8_t> expected = {
        'B', 'M', 0x4E, 0x04, 0, 0, 0, 0, 0, 0, 0x36, 0x04, 0, 0, // size 1102, pixels at 1078
        40, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0,                      // header size, width, height
        1, 0, 8, 0, 0, 0, 0, 0, 24, 0, 0, 0,                      // planes, bits, no compression, 24 bytes
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,                       // 72 dpi
        0, 1, 0, 0, 0, 0, 0, 0,                                   // 256 colours used
    };
    // clang-format on
    EXPECT_EQ(header, expected);
    // Colour table: blue, green, red, unused, scaled x4.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54, bytes.begin() + 58),
              (std::vector<uint8_t>{4, 128, 252, 0}));
    // Entry 255 lies 255 * 4 = 1020 bytes into the table; its blue of 10 is stored as 40.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 54 + 1020, bytes.begin() + 1078),
              (std::vector<uint8_t>{40, 0, 0, 0}));
    // Bottom row first, each padded with zeros to 8 bytes.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1078, bytes.end()),
              (std::vector<uint8_t>{11, 12, 13, 14, 15, 0, 0, 0, 6, 7, 8, 9,
                                    10, 0,  0,  0,  1,  2, 3, 4, 5, 0, 0, 0}));

    // A second record, because image_ still holds the original to compare with. Multiplying by 4
    // and dividing again loses nothing for components up to 63.
    IndexedImage loaded{};
    LoadBmp8(Path("out.bmp"), loaded);
    EXPECT_EQ(PixelsOf(loaded), PixelsOf(image_));
    EXPECT_EQ(std::vector<uint8_t>(loaded.Palette, loaded.Palette + 768),
              std::vector<uint8_t>(palette, palette + 768));
    FreeImage(loaded);
}

TEST_F(Bmp, SaveRefusesAReleasedImageAndKeepsTheOldFile) {
    BmpFixture(2, 2).Save(Path("keep.bmp"));
    const auto before = ReadBytes(Path("keep.bmp"));
    IndexedImage released{};
    // The refusal has to come before the target is opened for writing, or the old file would
    // already be emptied.
    EXPECT_THROW(SaveBmp8(Path("keep.bmp"), released, nullptr), IoError);
    EXPECT_EQ(ReadBytes(Path("keep.bmp")), before);
}
