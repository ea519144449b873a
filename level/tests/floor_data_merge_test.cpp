#include "fixture_bytes.h"
#include "items_fixture.h"
#include "level_image.h"
#include "side_files_parse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Words = std::vector<uint16_t>;

constexpr int SectorAt = 4; // the middle one of a 3 x 3 room

// A freshly built TR1 level of one room: word 0 the boundary, the sector's
// generated list (if any) from word 1, the closing zero word.
std::unique_ptr<LevelImage> BuiltLevel(const Words& generated) {
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr1;
    image->RoomCount = 1;
    image->FloorDataCount = int32_t(generated.size() + 2);
    FitTablesToCounts(*image);
    image->FloorData[0] = uint16_t(image->FloorDataCount);
    std::copy(generated.begin(), generated.end(), image->FloorData.begin() + 1);
    image->Rooms[0].Grid.SectorsX = image->Rooms[0].Grid.SectorsZ = 3;
    image->Rooms[0].Grid.Sectors[SectorAt].FloorDataIndex = generated.empty() ? 0 : 1;
    return image;
}

// An items file holding only `added`, linked from room 1's sectors (0-based)
// at the offsets given, in that order.
std::vector<uint8_t> ItemsWithLinks(const Words& added,
                                    const std::vector<std::pair<int, uint16_t>>& links) {
    FixtureBytes b = ItemsFileStart();
    b.I32(0).U16(uint16_t(added.size()));
    for (uint16_t w : added)
        b.U16(w);
    b.I32(0).U16(0);
    for (const auto& [sector, offset] : links)
        b.U16(1).U16(uint16_t(sector + 1)).U16(offset);
    return b.Bytes;
}

// An items file holding only `added`, linked from the sector.
std::vector<uint8_t> ItemsWithList(const Words& added) {
    return ItemsWithLinks(added, {{SectorAt, 0}});
}

Words WordsAt(const LevelImage& image, std::size_t at, std::size_t n) {
    return Words(image.FloorData.begin() + long(at), image.FloorData.begin() + long(at + n));
}

} // namespace

TEST(FloorDataMerge, LinkedSectorsTakeTheLevelsGeometryAndKeepTheirTriggers) {
    const Words endLevel = {0x8004, 0x3E00, 0x9C00};
    const struct {
        const char* name;
        Words generated, saved, expected;
        bool relinked; // pointed at a merged list appended behind the file's words
    } cases[] = {
        {"slope changed", {0x8002, 0x0002}, {0x0002, 0x0001, 0x8004, 0x3E00, 0x9C00},
         {0x0002, 0x0002, 0x8004, 0x3E00, 0x9C00}, true},
        {"slope unchanged", {0x8002, 0x0001}, {0x0002, 0x0001, 0x8004, 0x3E00, 0x9C00},
         {0x0002, 0x0001, 0x8004, 0x3E00, 0x9C00}, false},
        {"slope flattened", {}, {0x0002, 0x0001, 0x8004, 0x3E00, 0x9C00}, endLevel, true},
        {"flat, trigger only", {}, endLevel, endLevel, false},
        {"slope and portal added", {0x0003, 0x0100, 0x8001, 0x0000}, {0x0005, 0x8004, 0x3E00, 0x9C00},
         {0x0003, 0x0100, 0x0001, 0x0000, 0x0005, 0x8004, 0x3E00, 0x9C00}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = BuiltLevel(c.generated);
        const int32_t base = image->FloorDataCount;
        const std::vector<uint8_t> file = ItemsWithList(c.saved);
        ASSERT_EQ(MergeItems(*image, file.data(), file.size(), "t.itm", nullptr), 0);
        const uint16_t at = image->Rooms[0].Grid.Sectors[SectorAt].FloorDataIndex;
        EXPECT_EQ(at, c.relinked ? base + c.saved.size() : base);
        EXPECT_EQ(image->FloorDataCount,
                  base + int32_t(c.saved.size() + (c.relinked ? c.expected.size() : 0)));
        // The file's words stay where a plain restore puts them.
        EXPECT_EQ(Words(image->FloorData.begin() + base, image->FloorData.begin() + base + long(c.saved.size())),
                  c.saved);
        EXPECT_EQ(Words(image->FloorData.begin() + at,
                        image->FloorData.begin() + at + long(c.expected.size())),
                  c.expected);
    }
}

TEST(FloorDataMerge, AListOfStaleGeometryAloneLeavesTheSectorItsOwn) {
    auto image = BuiltLevel({0x8002, 0x0002});
    const std::vector<uint8_t> file = ItemsWithList({0x8002, 0x0001});
    ASSERT_EQ(MergeItems(*image, file.data(), file.size(), "t.itm", nullptr), 0);
    EXPECT_EQ(image->Rooms[0].Grid.Sectors[SectorAt].FloorDataIndex, 1);
    EXPECT_EQ(image->FloorDataCount, 4 + 2);
}

// Lists of the file lie back to back; each is read no further than the next
// list a link starts, whatever order the links come in. A function the game
// does not know takes the rest of its list, raw, and still gets the fresh
// geometry in front of it.
TEST(FloorDataMerge, EachListEndsWhereTheNextLinkedListStarts) {
    auto image = BuiltLevel({0x8002, 0x0002});
    image->Rooms[0].Grid.Sectors[1].FloorDataIndex = 1; // both sectors slope alike
    const int32_t base = image->FloorDataCount;
    const Words unknownLast = {0x0002, 0x0001, 0x0015, 0x1234};
    const Words triggered = {0x0002, 0x0001, 0x8004, 0x3E00, 0x9C00};
    Words added = unknownLast;
    added.insert(added.end(), triggered.begin(), triggered.end());
    const std::vector<uint8_t> file = ItemsWithLinks(added, {{SectorAt, 4}, {1, 0}});
    ASSERT_EQ(MergeItems(*image, file.data(), file.size(), "t.itm", nullptr), 0);

    const auto& sectors = image->Rooms[0].Grid.Sectors;
    const std::size_t merged = std::size_t(base) + added.size();
    // Merged in link order: the trigger's list first, then the raw one.
    EXPECT_EQ(sectors[SectorAt].FloorDataIndex, merged);
    EXPECT_EQ(WordsAt(*image, merged, 5), (Words{0x0002, 0x0002, 0x8004, 0x3E00, 0x9C00}));
    EXPECT_EQ(sectors[1].FloorDataIndex, merged + 5);
    EXPECT_EQ(WordsAt(*image, merged + 5, 4), (Words{0x0002, 0x0002, 0x0015, 0x1234}));
    EXPECT_EQ(image->FloorDataCount, int32_t(merged + 9));
}
