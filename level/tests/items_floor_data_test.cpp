#include "fixture_bytes.h"
#include "io_error.h"
#include "items_fixture.h"
#include "level_image.h"
#include "side_files_parse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Words = std::vector<uint16_t>;

Words Join(std::initializer_list<Words> parts) {
    Words all;
    for (const Words& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Three trigger lists told apart by the item they act on, and a kill list.
const Words T1 = {0x8004, 0x3E00, 0x8001};
const Words T2 = {0x8004, 0x3E00, 0x8002};
const Words T3 = {0x8004, 0x3E00, 0x8003};
const Words Kill = {0x8005};

// A TR1 level of one room of four sectors holding `words` as its floor data,
// the sectors pointing at `indices`.
std::unique_ptr<LevelImage> LevelWith(const Words& words, const Words& indices) {
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr1;
    image->RoomCount = 1;
    image->FloorDataCount = int32_t(words.size());
    FitTablesToCounts(*image);
    std::copy(words.begin(), words.end(), image->FloorData.begin());
    image->Rooms[0].Grid.SectorsX = 1;
    image->Rooms[0].Grid.SectorsZ = uint16_t(indices.size());
    for (std::size_t s = 0; s < indices.size(); ++s)
        image->Rooms[0].Grid.Sectors[s].FloorDataIndex = indices[s];
    return image;
}

// An items file of nothing but `added` and links from the room's sectors
// (0-based) at the offsets given.
std::vector<uint8_t> ItemsFile(const Words& added,
                               const std::vector<std::pair<int, uint16_t>>& links) {
    FixtureBytes b = ItemsFileStart();
    b.I32(0).U16(uint16_t(added.size()));
    for (uint16_t w : added)
        b.U16(w);
    b.I32(0).U16(1).U16(0).U16(0); // one room, without lights or statics
    for (const auto& [sector, offset] : links)
        b.U16(1).U16(uint16_t(sector + 1)).U16(offset);
    return b.Bytes;
}

Words FloorDataOf(const LevelImage& image) {
    return Words(image.FloorData.begin(), image.FloorData.begin() + image.FloorDataCount);
}

Words IndicesOf(const LevelImage& image, std::size_t sectors) {
    Words indices;
    for (std::size_t s = 0; s < sectors; ++s)
        indices.push_back(image.Rooms[0].Grid.Sectors[s].FloorDataIndex);
    return indices;
}

} // namespace

// Where the file's words go and what of the level's added words stays, with
// the same restore run a second time changing nothing. (A link past the file's
// words never gets here: reading the file refuses it, see ItemsLinks.)
TEST(ItemsFloorData, TheFilesWordsGoWhereTheLevelHoldsThemOrBehindIt) {
    const struct {
        const char* name;
        Words level, indices;
        Words added;
        std::vector<std::pair<int, uint16_t>> links;
        Words wantWords, wantIndices;
        bool savesTheFile; // saving the restored level gives back the file
    } cases[] = {
        {"a fresh build: behind its words", {2, 0x8005}, {1, 0, 0, 0}, Join({T1, T2}),
         {{1, 0}, {2, 3}}, Join({{2, 0x8005}, T1, T2}), {1, 2, 5, 0}, true},
        {"its own items file: nothing moves", Join({{2, 0x8005}, T1, T2}), {1, 2, 5, 0},
         Join({T1, T2}), {{1, 0}, {2, 3}}, Join({{2, 0x8005}, T1, T2}), {1, 2, 5, 0}, true},
        {"as the games ship levels: word 0 is 0, all is added", Join({{0, 0x8005}, T1}),
         {1, 2, 0, 0}, Join({{0, 0x8005}, T1}), {{0, 1}, {1, 2}}, Join({{0, 0x8005}, T1}),
         {1, 2, 0, 0}, true},
        {"the file's words further up: reused there", Join({{2, 0x8005}, T3, T1, T2}),
         {1, 5, 8, 2}, Join({T1, T2}), {{1, 0}, {2, 3}}, Join({{2, 0x8005}, T3, T1, T2}),
         {1, 5, 8, 2}, false},
        {"an earlier restore appended again: the copy no sector uses goes",
         Join({{2, 0x8005}, T1, T1}), {1, 5, 0, 0}, T1, {{1, 0}}, Join({{2, 0x8005}, T1}),
         {1, 2, 0, 0}, true},
        {"another file: the list it replaces goes, the other stays", Join({{2, 0x8005}, T1, T2}),
         {1, 2, 5, 0}, T3, {{1, 0}}, Join({{2, 0x8005}, T2, T3}), {1, 5, 2, 0}, false},
        {"a list that cannot be read: every word stays", Join({{2, 0x8005}, T1, {0x801F}}),
         {1, 2, 5, 0}, T3, {{1, 0}}, Join({{2, 0x8005}, T1, {0x801F}, T3}), {1, 6, 5, 0}, false},
        {"word 0 marks no boundary: marked where the words went", {60000, 0x8005},
         {1, 0, 0, 0}, T1, {{1, 0}}, Join({{2, 0x8005}, T1}), {1, 2, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = LevelWith(c.level, c.indices);
        const std::vector<uint8_t> file = ItemsFile(c.added, c.links);
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run == 1 ? "restored once" : "restored twice");
            ASSERT_EQ(MergeItems(*image, file.data(), file.size(), "t.itm"), 0);
            EXPECT_EQ(FloorDataOf(*image), c.wantWords);
            EXPECT_EQ(IndicesOf(*image, c.indices.size()), c.wantIndices);
        }
        if (c.savesTheFile) {
            EXPECT_EQ(AssembleItems(*image), file);
        }
    }
}

// Sectors address 65535 words: a restore that adds nothing fits a full level,
// one that replaces a list fits in the room it frees, one that adds a list is
// refused and changes nothing.
TEST(ItemsFloorData, AFullLevelTakesWhatAddsNothing) {
    Words full(MaxIndexed - T1.size(), 0x8005);
    full[0] = uint16_t(full.size());
    full.insert(full.end(), T1.begin(), T1.end());
    const Words indices = {1, uint16_t(full.size() - T1.size()), 0};
    const struct {
        const char* name;
        Words added;
        std::vector<std::pair<int, uint16_t>> links;
        const char* refusal; // empty: restored
    } cases[] = {
        {"its own items file", T1, {{1, 0}}, ""},
        {"another list in place of its own", T2, {{1, 0}}, ""},
        {"a list more", T2, {{2, 0}}, "3 added floor data words behind the level's 65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = LevelWith(full, indices);
        const std::vector<uint8_t> file = ItemsFile(c.added, c.links);
        if (*c.refusal) {
            const LevelImage before = *image;
            try {
                MergeItems(*image, file.data(), file.size(), "t.itm");
                ADD_FAILURE() << "restored";
            } catch (const IoError& e) {
                EXPECT_EQ(std::string(e.what()), "Invalid items file t.itm: " +
                                                     std::string(c.refusal) +
                                                     " would pass the 65535 words that "
                                                     "sectors can point to");
            }
            EXPECT_TRUE(*image == before);
            continue;
        }
        ASSERT_EQ(MergeItems(*image, file.data(), file.size(), "t.itm"), 0);
        EXPECT_EQ(image->FloorDataCount, int32_t(MaxIndexed));
        EXPECT_EQ(Words(image->FloorData.end() - 3, image->FloorData.end()), c.added);
        EXPECT_EQ(image->Rooms[0].Grid.Sectors[1].FloorDataIndex, MaxIndexed - 3);
    }
}
