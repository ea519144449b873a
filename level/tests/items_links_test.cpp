#include "items_file.h"

#include "io_error.h"
#include "items_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A built TR2 level of one 2 x 2 room: 300 floor data words of its own, the
// added words go behind them.
std::unique_ptr<LevelImage> BuiltLevel() {
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr2;
    image->RoomCount = 1;
    image->FloorDataCount = 300;
    FitTablesToCounts(*image);
    image->FloorData[0] = 300;
    image->Rooms[0].Grid.SectorsZ = 2;
    image->Rooms[0].Grid.SectorsX = 2;
    return image;
}

// Added floor data of three lists (a restore keeps no slants of its own, so
// triggers and portals): a trigger on item 1 (words 0-2), a trigger on camera
// 3 with the camera's extra word (3-6), a trigger on item 2 followed by a
// portal to room 0 (7-11).
const std::vector<uint16_t> Added = {0x8004, 0x3E00, 0x8001, 0x8004, 0x3E00, 0x0403,
                                     0x8000, 0x0004, 0x3E00, 0x8002, 0x8001, 0x0000};

// The items file: no items, cameras or rooms; the added words, then a link
// entry (room 1, sector s, offset) for each offset given, sectors 1, 2, ...
std::vector<uint8_t> ItemsWithLinks(const std::vector<uint16_t>& offsets) {
    FixtureBytes b = ItemsFileStart();
    b.I32(0).U16(uint16_t(Added.size()));
    for (uint16_t w : Added)
        b.U16(w);
    b.I32(0).U16(0);
    for (std::size_t k = 0; k < offsets.size(); ++k)
        b.U16(1).U16(uint16_t(k + 1)).U16(offsets[k]);
    return b.Bytes;
}

std::string Refusal(LevelImage& image, const std::string& path) {
    try {
        LoadItems(image, path);
    } catch (const IoError& e) {
        return e.what();
    }
    return "merged";
}

} // namespace

// A link is an offset into the added words, which the merge adds to the
// level's word count in 16 bits: one past them wraps into the build's own
// lists or beyond the table, one inside a list starts a sector's floor data
// in the middle of an entry. Each is refused naming the entry and its sector,
// and the level is left as it was.
TEST(ItemsLinks, RefusesLinksOutsideTheAddedListStarts) {
    struct Case {
        const char* name;
        std::vector<uint16_t> offsets;
        std::string says; // after "Invalid items file PATH: "
    };
    const std::vector<Case> cases = {
        {"just past the words", {0, 12},
         "link entry 2 (room 1, sector 2) points at word 12 of the added floor data, which has "
         "12 words"},
        {"wrapping round to the build's lists", {65500},
         "link entry 1 (room 1, sector 1) points at word 65500 of the added floor data, which "
         "has 12 words"},
        {"on a trigger word", {0, 1},
         "link entry 2 (room 1, sector 2) points at word 1 of the added floor data, inside an "
         "entry of the list that link entry 1 (room 1, sector 1) starts at word 0"},
        {"on a camera action's extra word", {3, 7, 6},
         "link entry 3 (room 1, sector 3) points at word 6 of the added floor data, inside an "
         "entry of the list that link entry 1 (room 1, sector 1) starts at word 3"},
        {"on the second entry of a list", {7, 10},
         "link entry 2 (room 1, sector 2) points at word 10 of the added floor data, at a later "
         "entry of the list that link entry 1 (room 1, sector 1) starts at word 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = BuiltLevel();
        const LevelImage before = *image;
        const std::string path = WriteSideFile(ItemsWithLinks(c.offsets), "links.itm");
        EXPECT_EQ(Refusal(*image, path), "Invalid items file " + path + ": " + c.says);
        EXPECT_TRUE(*image == before);
    }
}

// Sectors sharing a list, each list at its start, and a link to a zero word
// (older saves linked every sector of a level whose word 0 is 0 there) all
// merge.
TEST(ItemsLinks, MergesLinksAtListStarts) {
    auto image = BuiltLevel();
    const std::string path = WriteSideFile(ItemsWithLinks({0, 3, 7, 7}), "starts.itm");
    ASSERT_EQ(Refusal(*image, path), "merged");
    const LevelSector* sectors = image->Rooms[0].Grid.Sectors;
    EXPECT_EQ(sectors[0].FloorDataIndex, 300);
    EXPECT_EQ(sectors[1].FloorDataIndex, 303);
    // The restore may move a list behind the others; the two sectors still
    // share its trigger.
    EXPECT_EQ(sectors[2].FloorDataIndex, sectors[3].FloorDataIndex);
    EXPECT_EQ(image->FloorData[sectors[2].FloorDataIndex + 1], 0x3E00);

    auto legacy = BuiltLevel();
    ASSERT_EQ(Refusal(*legacy, WriteSideFile(ItemsWithLinks({11}), "zero.itm")), "merged");
    EXPECT_EQ(legacy->Rooms[0].Grid.Sectors[0].FloorDataIndex, 0);
}
