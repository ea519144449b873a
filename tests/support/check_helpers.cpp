/*
 * Turns a fixture level into a parsed image by way of its file bytes, and findings into text, one
 * per line.
 */
#include "check_helpers.h"

#include "level/level_parse.h"

#include <gtest/gtest.h>

std::unique_ptr<LevelImage> LoadFixtureImage(const FixtureLevel& level) {
    auto image = NewLevelImage();
    const std::vector<uint8_t> bytes = LevelFileBytes(level);
    // A failed parse is reported, yet the image is still returned.
    EXPECT_EQ(ParseLevel(*image, bytes.data(), bytes.size(), level.Version == 2 ? "v.tub" : "v.phd"), 0);
    return image;
}

std::string FindingsListing(const std::vector<LevelFault>& findings) {
    std::string text;
    for (const LevelFault& f : findings)
        text += (f.Warning ? "warning: " : "") + FaultText(f) + "\n";
    return text;
}
