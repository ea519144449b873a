/*
 * Checks the hand-over of an indexed image to a QImage. ImageToBitmap sets up format, size, colour
 * table and pixels; RefreshBitmap afterwards updates only the pixels of a bitmap that already
 * exists. The pixels are numbered from 1, so a shifted or misaligned row shows at once.
 */
#include "../zolgraph.h"
#include "../zolgraph_qt.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {
// Frees its image on every way out of a test, a failed ASSERT included. It must not be copied, as
// both copies would free the same buffers.
struct PalettedImage {
    IndexedImage Image{};
    PalettedImage(uint32_t width, uint32_t height) {
        CreateImage(Image, width, height);
        Image.Palette = new uint8_t[768]();
        for (uint32_t i = 0; i < width * height; ++i)
            Image.Pixels[i] = static_cast<uint8_t>(i + 1);
    }
    ~PalettedImage() { FreeImage(Image); }
};
} // namespace

TEST(Bitmap, HandOverScalesThePaletteAndCopiesPaddedRows) {
    PalettedImage image(5, 3); // QImage pads each 5-byte row to 8
    image.Image.Palette[0] = 63;
    image.Image.Palette[1] = 32;
    image.Image.Palette[2] = 1;
    image.Image.Palette[765] = 63;

    QImage bitmap;
    ImageToBitmap(image.Image, bitmap);
    ASSERT_EQ(bitmap.format(), QImage::Format_Indexed8);
    ASSERT_EQ(bitmap.width(), 5);
    ASSERT_EQ(bitmap.height(), 3);
    ASSERT_EQ(bitmap.colorCount(), 256);
    EXPECT_EQ(bitmap.color(0), qRgb(252, 128, 4));
    EXPECT_EQ(bitmap.color(255), qRgb(252, 0, 0));
    // A flat copy that ignored the padding would put value 9 at (0, 1) instead of 6.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(bitmap.pixelIndex(x, y), y * 5 + x + 1) << x << ", " << y;
}

TEST(Bitmap, RefreshCopiesPixelsAndKeepsTheColourTable) {
    PalettedImage image(5, 3);
    image.Image.Palette[3] = 10;
    QImage bitmap;
    ImageToBitmap(image.Image, bitmap);
    // QImage shares its data between copies until one is written, so the refresh has to detach
    // first.
    const QImage shown = bitmap; // a copy the display may still hold

    // Index 7 is column 2 of row 1, which held 8 until now.
    image.Image.Pixels[7] = 200;
    image.Image.Palette[3] = 20; // the palette is not handed over again
    RefreshBitmap(image.Image, bitmap);
    EXPECT_EQ(bitmap.pixelIndex(2, 1), 200);
    // Palette[3] is the red of entry 1: still 10 * 4 = 40, not 80.
    EXPECT_EQ(bitmap.color(1), qRgb(40, 0, 0));
    EXPECT_EQ(shown.pixelIndex(2, 1), 8);
}

TEST(Bitmap, RefreshIntoAnotherSizeStaysInsideBoth) {
    PalettedImage image(7, 6);
    QImage bitmap(4, 2, QImage::Format_Indexed8);
    bitmap.fill(0);
    RefreshBitmap(image.Image, bitmap);
    EXPECT_EQ(bitmap.width(), 4);
    // Row 1 is found with the image's own width of 7, not the bitmap's 4.
    EXPECT_EQ(bitmap.pixelIndex(3, 1), 7 + 3 + 1);

    PalettedImage small(2, 1);
    RefreshBitmap(small.Image, bitmap);
    EXPECT_EQ(bitmap.pixelIndex(1, 0), 2);
    EXPECT_EQ(bitmap.pixelIndex(2, 0), 3); // beyond the image: unchanged
    EXPECT_EQ(bitmap.pixelIndex(0, 1), 8);
}

TEST(Bitmap, ImageWithoutPaletteLeavesTheBitmapAlone) {
    IndexedImage image{};
    CreateImage(image, 3, 3);
    // Another format and size than the image's, so that any change to the bitmap would be noticed.
    QImage bitmap(2, 2, QImage::Format_RGB32);
    ImageToBitmap(image, bitmap);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.width(), 2);
    FreeImage(image);
}
