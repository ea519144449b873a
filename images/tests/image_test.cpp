/*
 * Follows an image record through its life: zeroed, created, created again over an old picture,
 * freed and freed again, and finally copied from one image to another. The marker text in the
 * record tells a live image from a released one. The record owns raw buffers, so a record must be
 * zeroed before its first use and freed after its last.
 */
#include "../zolgraph.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(IndexedImage, ZeroFilledRecordIsReleasedAndCanBeCreated) {
    IndexedImage image;
    std::memset(&image, 0, sizeof image);
    EXPECT_FALSE(ImageIsValid(image));
    FreeImage(image); // must not touch the null buffers
    EXPECT_FALSE(ImageIsValid(image));

    CreateImage(image, 3, 2);
    EXPECT_TRUE(ImageIsValid(image));
    EXPECT_EQ(image.Width, 3u);
    EXPECT_EQ(image.Height, 2u);
    EXPECT_EQ(image.Palette, nullptr);
    EXPECT_EQ(ToStdString(image.Marker), "VALIDO");
    FreeImage(image);
}

// One letter short, one letter too many and the wrong case: a near miss must not pass for a live
// image.
TEST(IndexedImage, MarkerMustMatchExactly) {
    IndexedImage image{};
    SetShortString(image.Marker, "VALID");
    EXPECT_FALSE(ImageIsValid(image));
    SetShortString(image.Marker, "VALIDOX");
    EXPECT_FALSE(ImageIsValid(image));
    SetShortString(image.Marker, "valido");
    EXPECT_FALSE(ImageIsValid(image));
}

TEST(IndexedImage, CreateTwiceGivesZeroedBufferOfNewSizeWithoutPalette) {
    IndexedImage image{};
    CreateImage(image, 2, 2);
    // Makes the old bytes nonzero, so that old contents carried into the new image would show in
    // the zero check below.
    std::memset(image.Pixels, 0xAB, 4);
    image.Palette = new uint8_t[768]; // attached by a caller, released with the image
    // Creating over a live image also disposes of its pixels and the attached palette; the test
    // never frees them itself.
    CreateImage(image, 4, 3);
    ASSERT_TRUE(ImageIsValid(image));
    EXPECT_EQ(image.Width, 4u);
    EXPECT_EQ(image.Height, 3u);
    EXPECT_EQ(image.Palette, nullptr);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(image.Pixels[i], 0) << i;
    FreeImage(image);
}

TEST(IndexedImage, FreeClearsEveryFieldAndASecondFreeIsHarmless) {
    IndexedImage image{};
    CreateImage(image, 5, 5);
    image.Palette = new uint8_t[768];
    FreeImage(image);
    EXPECT_FALSE(ImageIsValid(image));
    EXPECT_EQ(image.Width, 0u);
    EXPECT_EQ(image.Height, 0u);
    EXPECT_EQ(image.Pixels, nullptr);
    EXPECT_EQ(image.Palette, nullptr);
    // The first call nulled both pointers, so no buffer can be deleted twice.
    FreeImage(image);
}

TEST(IndexedImage, CopyIsAFlatRunOfTheSmallerSize) {
    IndexedImage big{}, small{};
    CreateImage(big, 4, 4);
    CreateImage(small, 2, 2);
    for (int i = 0; i < 16; ++i)
        big.Pixels[i] = static_cast<uint8_t>(i + 1);

    // The first row of the 4 x 4 fills the whole 2 x 2.
    CopyImage(big, small);
    EXPECT_EQ(std::vector<uint8_t>(small.Pixels, small.Pixels + 4),
              (std::vector<uint8_t>{1, 2, 3, 4}));

    // The other way only the first four bytes change.
    std::memset(small.Pixels, 9, 4);
    // Again 4 bytes, so 5 and 6 from the original picture stay in place.
    CopyImage(small, big);
    EXPECT_EQ(std::vector<uint8_t>(big.Pixels, big.Pixels + 6),
              (std::vector<uint8_t>{9, 9, 9, 9, 5, 6}));

    IndexedImage released{};
    CopyImage(released, big); // either side invalid: nothing
    CopyImage(big, released);
    EXPECT_EQ(big.Pixels[0], 9);
    FreeImage(big);
    FreeImage(small);
}
