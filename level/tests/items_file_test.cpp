/*
 * Checks that SaveItems writes a level's items, cameras, lights, statics and added floor data to a
 * side file, and that LoadItems puts them back. DesignedLevel and DesignedItemsFile state the same
 * content twice, as an image and as bytes put together by hand, so a mistake shared by saving and
 * loading still shows. Word 0 of the floor data ties the two together: it tells where the added
 * words begin, and sector links are stored relative to it. LoadItems answers 0 for restored, 1 for
 * a missing file and 2 for a wrong signature, and throws IoError for a damaged file.
 */
#include "items_file.h"
#include "read_place.h"

#include "io_error.h"
#include "items_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first n bytes of both tables are the same; an empty table has no
// memory to compare.
bool SameBytes(const void* a, const void* b, std::size_t n) {
    return n == 0 || std::memcmp(a, b, n) == 0;
}

// Gives each record one repeated byte, seed + i, so that swapped or shifted records show up in a
// comparison. With seed 0x10 and two records of 22 bytes, bytes 0 to 21 are 0x10 and bytes 22 to
// 43 are 0x11. The cast wraps the value past 0xFF.
void FillRecords(void* table, std::size_t count, std::size_t size, uint8_t seed) {
    for (std::size_t i = 0; i < count; ++i)
        std::memset(static_cast<uint8_t*>(table) + i * size, uint8_t(seed + i), size);
}

// Records patterned like FillRecords, but standing in room 1 of the levels
// below at x 512, z 512: where a restore keeps them.
std::vector<uint8_t> PlacedRecords(std::size_t count, std::size_t size, uint8_t seed,
                                   std::size_t roomAt, std::size_t xAt, std::size_t zAt) {
    // The whole table is patterned first and the position written over it afterwards; the other
    // way round the pattern would wipe out the room and the coordinates.
    std::vector<uint8_t> bytes(count * size);
    FillRecords(bytes.data(), count, size, seed);
    for (std::size_t i = 0; i < count; ++i) {
        // Rooms are stored counting from 0, so 0 is the room that messages and links call room 1.
        const int16_t room = 0;
        const int32_t at = 512;
        // Copied byte by byte because the fields need not be aligned: in 22-byte items, x of the
        // second record starts at 22 + 4 = 26, which is not a multiple of 4.
        std::memcpy(&bytes[i * size + roomAt], &room, 2);
        std::memcpy(&bytes[i * size + xAt], &at, 4);
        std::memcpy(&bytes[i * size + zAt], &at, 4);
    }
    return bytes;
}
// Items hold the room at byte 2, x at 4 and z at 12. The remaining bytes, such as 0 and 1 with the
// type, keep the seed pattern.
std::vector<uint8_t> PlacedItems(std::size_t count, std::size_t size, uint8_t seed) {
    return PlacedRecords(count, size, seed, 2, 4, 12);
}
// A camera record has 16 bytes in both forms, with x at byte 0, z at 8 and the room at 12. Bytes
// 14 and 15 keep the pattern, which lets a test tell one camera from the next.
std::vector<uint8_t> PlacedCameras(std::size_t count, uint8_t seed) {
    return PlacedRecords(count, 16, seed, 12, 0, 8);
}

// The image has a separate item table for each form. The cast on one branch gives the conditional
// a common type, since pointers to two different record types have none.
void* ItemTable(LevelImage& image, bool tr2) {
    return tr2 ? static_cast<void*>(image.ItemsTr2.data()) : image.ItemsTr1.data();
}
void* LightTable(LevelRoom& room, bool tr2) {
    return tr2 ? static_cast<void*>(room.LightsTr2.data()) : room.LightsTr1.data();
}
void* StaticTable(LevelRoom& room, bool tr2) {
    return tr2 ? static_cast<void*>(room.StaticsTr2.data()) : room.StaticsTr1.data();
}

// Takes Z before X, and the sectors in use are their product: SetGrid(room, 2, 3) makes six. The
// sectors themselves are left as they are.
void SetGrid(LevelRoom& room, uint16_t sectorsZ, uint16_t sectorsX) {
    room.Grid.SectorsZ = sectorsZ;
    room.Grid.SectorsX = sectorsX;
}

// A level after a build (ten words, the first seven generated) plus what a
// designer added: three floor data words and the sectors pointing at them,
// two items, a camera, lights and statics in two rooms.
std::unique_ptr<LevelImage> DesignedLevel(int32_t version) {
    auto image = NewLevelImage();
    // Versions 1 and 2 use the Tr1 tables, 3 and up the Tr2 tables. The tests choose the table to
    // fill or compare by this same rule.
    const bool tr2 = version >= 3;
    const FixtureRecordSizes size = RecordSizesOf(version);
    image->LevelVersion = version;
    image->ItemCount = 2;
    image->FloorDataCount = 10;
    image->CameraCount = 1;
    image->RoomCount = 2;
    // Fitted twice because the light and static counts live inside the rooms: the rooms must exist
    // before Rooms[0] can be given counts, and its tables can be sized only after that.
    FitTablesToCounts(*image);
    image->Rooms[0].LightCount = 1;
    image->Rooms[0].StaticCount = 2;
    image->Rooms[1].StaticCount = 1;
    FitTablesToCounts(*image);
    const std::vector<uint8_t> items = PlacedItems(2, size.Item, 0x10);
    std::memcpy(ItemTable(*image, tr2), items.data(), items.size());
    // The table of the form not in use gets a pattern of its own, 0xEE and 0xEF, so a save that
    // read the wrong table would not match the expected file.
    FillRecords(ItemTable(*image, !tr2), 2, RecordSizesOf(tr2 ? 1 : 3).Item, 0xEE);
    image->FloorDataCount = 10;
    for (int k = 0; k < 10; ++k)
        image->FloorData[k] = uint16_t(0x110 + k); // functions no game has: lists of no entry
    // Replaces the 0x110 set by the loop. Words 0 to 6 count as generated, and words 7, 8 and 9,
    // with the values 0x117, 0x118 and 0x119, are the designer's.
    image->FloorData[0] = 7;
    image->CameraCount = 1;
    const std::vector<uint8_t> cameras = PlacedCameras(1, 0x30);
    std::memcpy(image->Cameras.data(), cameras.data(), cameras.size());
    image->RoomCount = 2;
    LevelRoom& first = image->Rooms[0];
    first.LightCount = 1;
    // Items, cameras, lights and the statics of the two rooms start from different seeds, so a
    // record that lands in the wrong table or room does not compare equal.
    FillRecords(LightTable(first, tr2), 1, size.Light, 0x40);
    first.StaticCount = 2;
    FillRecords(StaticTable(first, tr2), 2, size.Static, 0x50);
    SetGrid(first, 2, 3);
    first.Grid.Sectors[0].FloorDataIndex = 3; // generated: not a link
    // At or above the boundary of 7, so this is a link: offset 8 - 7 = 1, saved for sector 2
    // because the file counts sectors from 1.
    first.Grid.Sectors[1].FloorDataIndex = 8;
    first.Grid.Sectors[4].FloorDataIndex = 7;
    first.Grid.Sectors[6].FloorDataIndex = 9; // past the six sectors in use
    LevelRoom& second = image->Rooms[1];
    second.StaticCount = 1;
    FillRecords(StaticTable(second, tr2), 1, size.Static, 0x60);
    SetGrid(second, 1, 1);
    second.Grid.Sectors[0].FloorDataIndex = 9;
    // Done last, since resizing may move the rooms and leave the references first and second
    // dangling. RoomCount stays 2, so the save has to stop there and not at the size of the table.
    image->Rooms.resize(3);
    image->Rooms[2].LightCount = 3; // a room not in use
    return image;
}

// The items file of DesignedLevel, assembled by hand.
std::vector<uint8_t> DesignedItemsFile(int32_t version) {
    const FixtureRecordSizes size = RecordSizesOf(version);
    FixtureBytes b = ItemsFileStart();
    b.I32(2).Append(PlacedItems(2, size.Item, 0x10));
    // The count of the added words, then words 7 to 9 of the level. The generated words and the
    // boundary itself are not in the file.
    b.U16(3).U16(0x117).U16(0x118).U16(0x119);
    b.I32(1).Append(PlacedCameras(1, 0x30));
    b.U16(2);
    // Room entries follow one another without a number or a length: light count, lights, static
    // count, statics. A reader finds room 2 only by reading through room 1.
    b.U16(1).Records(1, size.Light, 0x40).U16(2).Records(2, size.Static, 0x50);
    b.U16(0).U16(1).Records(1, size.Static, 0x60);
    // Links are room, sector and offset, the first two counted from 1 and the offset from 0. Three
    // links of three 16-bit words make 18 bytes at the end of the file.
    b.U16(1).U16(2).U16(1);
    b.U16(1).U16(5).U16(0);
    b.U16(2).U16(1).U16(2);
    return b.Bytes;
}

// The image as it stands, to show that a refused file changed nothing.
LevelImage Snapshot(const LevelImage& image) {
    return image;
}

// Gives "no error" whenever LoadItems returns, also for the results 1 and 2. Exceptions other than
// IoError pass through and fail the test.
std::string IoMessage(LevelImage& image, const std::string& path) {
    try {
        LoadItems(image, path);
    } catch (const IoError& e) {
        return e.what();
    }
    return "no error";
}

// The version is part of the name, so the round trips of different versions do not write over each
// other's file.
std::string SaveSideFileName(int32_t version) {
    return SideFileFolder() + "/round-trip-" + std::to_string(version) + ".itm";
}

// The parameter is the level version, which decides the record sizes and which of the two sets of
// tables is in use.
class ItemsFileForm : public testing::TestWithParam<int32_t> {};

} // namespace

TEST_P(ItemsFileForm, SavesTheLayoutInTheImagesForm) {
    auto image = DesignedLevel(GetParam());
    const std::string path = WriteSideFile({1, 2, 3}, "saved.itm"); // replaced
    SaveItems(*image, path);
    EXPECT_EQ(ReadBytes(path), DesignedItemsFile(GetParam()));
}

// Saves a designed level and loads the file into a level with the same grids but other counts and
// longer floor data, so both the replaced tables and the shifted links are put to the test.
TEST_P(ItemsFileForm, RestoresIntoARebuildOfTheSameRooms) {
    const int32_t version = GetParam();
    const bool tr2 = version >= 3;
    const FixtureRecordSizes size = RecordSizesOf(version);
    auto designed = DesignedLevel(version);
    const std::string path = SaveSideFileName(version);
    SaveItems(*designed, path);

    // A rebuild: same rooms, new floor data of twenty generated words, none
    // of the designer's additions.
    auto rebuilt = NewLevelImage();
    rebuilt->LevelVersion = version;
    rebuilt->RoomCount = 2;
    rebuilt->FloorDataCount = 20;
    rebuilt->ItemCount = 5;
    FitTablesToCounts(*rebuilt);
    SetGrid(rebuilt->Rooms[0], 2, 3);
    SetGrid(rebuilt->Rooms[1], 1, 1);
    // The boundary equals the word count, so this level has no added words yet and the file's
    // three words go to 20, 21 and 22.
    rebuilt->FloorData[0] = 20;
    rebuilt->Rooms[0].Grid.Sectors[0].FloorDataIndex = 4;
    FillRecords(ItemTable(*rebuilt, !tr2), 5, RecordSizesOf(tr2 ? 1 : 3).Item, 0x77);
    rebuilt->CameraCount = 4;

    // Stops the test on failure, because the checks below index into tables that only a successful
    // restore has filled.
    ASSERT_EQ(LoadItems(*rebuilt, path), 0);

    EXPECT_EQ(rebuilt->ItemCount, 2);
    EXPECT_TRUE(SameBytes(ItemTable(*rebuilt, tr2), ItemTable(*designed, tr2), 2 * size.Item));
    // The other form's table is not converted or touched.
    EXPECT_EQ(static_cast<uint8_t*>(ItemTable(*rebuilt, !tr2))[0], 0x77);
    EXPECT_EQ(rebuilt->CameraCount, 1);
    // Compares the whole tables, so four cameras in the count must have become a table of exactly
    // one record.
    EXPECT_EQ(rebuilt->Cameras, designed->Cameras);
    for (int r = 0; r < 2; ++r) {
        LevelRoom& got = rebuilt->Rooms[r];
        LevelRoom& want = designed->Rooms[r];
        EXPECT_EQ(got.LightCount, want.LightCount);
        EXPECT_TRUE(
            SameBytes(LightTable(got, tr2), LightTable(want, tr2), want.LightCount * size.Light));
        EXPECT_EQ(got.StaticCount, want.StaticCount);
        EXPECT_TRUE(SameBytes(StaticTable(got, tr2), StaticTable(want, tr2),
                              want.StaticCount * size.Static));
    }
    // The added words follow the rebuilt floor data; the links follow them.
    EXPECT_EQ(rebuilt->FloorDataCount, 23);
    EXPECT_EQ(rebuilt->FloorData[20], 0x117);
    EXPECT_EQ(rebuilt->FloorData[21], 0x118);
    EXPECT_EQ(rebuilt->FloorData[22], 0x119);
    // The boundary stays at 20 while the count grows to 23, which keeps the restored words marked
    // as added for a later save.
    EXPECT_EQ(rebuilt->FloorData[0], 20);
    const LevelSector* first = rebuilt->Rooms[0].Grid.Sectors;
    // A generated index below the boundary, with no link in the file, keeps its value.
    EXPECT_EQ(first[0].FloorDataIndex, 4);
    // Offset 1 in the file plus the 20 words already there gives 21. In the designed level the
    // same link was 8, with the boundary at 7.
    EXPECT_EQ(first[1].FloorDataIndex, 21);
    EXPECT_EQ(first[4].FloorDataIndex, 20);
    // The designed level had 9 here, but beyond the six sectors in use, so no link was saved for
    // it.
    EXPECT_EQ(first[6].FloorDataIndex, 0);
    EXPECT_EQ(rebuilt->Rooms[1].Grid.Sectors[0].FloorDataIndex, 22);
}

// Covers both sides of the change of form between versions 2 and 3.
INSTANTIATE_TEST_SUITE_P(Versions, ItemsFileForm, testing::Values(1, 2, 3, 4));

// Words from the boundary up to the count are saved, and a sector index at or above the boundary
// becomes a link. With boundary 4 and count 6, words 4 and 5 are saved, index 2 is left out and
// index 5 becomes offset 1.
TEST(ItemsFile, BoundaryOfWordZeroDecidesWhatIsAdded) {
    struct Case {
        const char* name;
        uint16_t boundary;
        int32_t count;
        std::vector<uint16_t> wantWords;
        std::vector<uint16_t> wantLinks; // room, sector, offset
    };
    // Sector indices 2 and 5 in a room of two sectors; floor data 0xA0 + k.
    const std::vector<Case> cases = {
        {"fresh build", 6, 6, {}, {}},
        {"boundary 0 saves all", 0, 3, {0, 0xA1, 0xA2}, {1, 1, 2, 1, 2, 5}},
        {"words added after", 4, 6, {0xA4, 0xA5}, {1, 2, 1}},
        // A word 0 above the count is no build mark: nothing outside the
        // table is read, no floor data and no links are saved.
        {"boundary above count", 60000, 6, {}, {}},
        {"boundary just above count", 7, 6, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = NewLevelImage();
        image->LevelVersion = 1;
        image->RoomCount = 1;
        image->FloorDataCount = 6;
        FitTablesToCounts(*image);
        SetGrid(image->Rooms[0], 2, 1);
        image->Rooms[0].Grid.Sectors[0].FloorDataIndex = 2;
        image->Rooms[0].Grid.Sectors[1].FloorDataIndex = 5;
        for (int k = 1; k < 6; ++k)
            image->FloorData[k] = uint16_t(0xA0 + k);
        image->FloorData[0] = c.boundary;
        // Lowered after the table was fitted to six words, so in the case with count 3 the table
        // still holds more than the level uses, and the save must go by the count.
        image->FloorDataCount = c.count;
        const std::string path = SideFileFolder() + "/boundary.itm";
        SaveItems(*image, path);

        FixtureBytes want = ItemsFileStart();
        want.I32(0).U16(uint16_t(c.wantWords.size()));
        for (uint16_t w : c.wantWords)
            want.U16(w);
        // No cameras, then one room without lights or statics. The links after it have no count in
        // front; they run to the end of the file.
        want.I32(0).U16(1).U16(0).U16(0);
        for (uint16_t w : c.wantLinks)
            want.U16(w);
        EXPECT_EQ(ReadBytes(path), want.Bytes);
    }
}

// Loads a hand-made file, so appending is checked without relying on SaveItems. Three words go
// behind the 500 present, and the link with offset 1 becomes 501; the sectors not named in the
// file keep 33 and 0.
TEST(ItemsFile, AppendsAddedFloorDataAndPointsLinksAtIt) {
    auto image = NewLevelImage();
    image->LevelVersion = 3;
    image->RoomCount = 2;
    image->FloorDataCount = 500;
    FitTablesToCounts(*image);
    SetGrid(image->Rooms[0], 1, 1);
    SetGrid(image->Rooms[1], 2, 2);
    image->Rooms[1].Grid.Sectors[1].FloorDataIndex = 33;

    FixtureBytes b = ItemsFileStart();
    b.I32(0).U16(3).U16(0xAAA1).U16(0xAAA2).U16(0xAAA3).I32(0).U16(0);
    b.U16(2).U16(1).U16(1); // room 2, sector 1, offset 1
    ASSERT_EQ(LoadItems(*image, WriteSideFile(b.Bytes, "append.itm")), 0);

    EXPECT_EQ(image->FloorDataCount, 503);
    EXPECT_EQ(image->FloorData[500], 0xAAA1);
    EXPECT_EQ(image->FloorData[502], 0xAAA3);
    EXPECT_EQ(image->Rooms[1].Grid.Sectors[0].FloorDataIndex, 501);
    EXPECT_EQ(image->Rooms[1].Grid.Sectors[1].FloorDataIndex, 33);
    EXPECT_EQ(image->Rooms[0].Grid.Sectors[0].FloorDataIndex, 0);
}

// Items and cameras are replaced by what the file holds, 9 becoming 1 and 2, while a file without
// room entries leaves the rooms' own lights and statics alone.
TEST(ItemsFile, RoomCountZeroKeepsLightsAndStatics) {
    auto image = NewLevelImage();
    image->LevelVersion = 1;
    image->RoomCount = 1;
    image->ItemCount = 9;
    image->CameraCount = 9;
    FitTablesToCounts(*image);
    image->Rooms[0].LightCount = 2;
    image->Rooms[0].StaticCount = 1;
    FitTablesToCounts(*image);

    SetGrid(image->Rooms[0], 1, 1);
    FixtureBytes b = ItemsFileStart();
    b.I32(1).Append(PlacedItems(1, 22, 0x21)).U16(0).I32(2).Append(PlacedCameras(2, 0x31)).U16(0);
    ASSERT_EQ(LoadItems(*image, WriteSideFile(b.Bytes, "rooms0.itm")), 0);

    EXPECT_EQ(image->ItemCount, 1);
    // The type lies in bytes 0 and 1, which the placing leaves alone, so both bytes are the seed
    // 0x21.
    EXPECT_EQ(image->ItemsTr1[0].Type, 0x2121);
    EXPECT_EQ(image->CameraCount, 2);
    // The second camera has the byte 0x31 + 1 = 0x32, and byte 14 lies just behind the room
    // number.
    EXPECT_EQ(image->Cameras[1].Bytes[14], 0x32);
    EXPECT_EQ(image->Rooms[0].LightCount, 2);
    EXPECT_EQ(image->Rooms[0].StaticCount, 1);
    EXPECT_EQ(image->FloorDataCount, 0);
}

// Such rooms are never written: their entries are read and dropped.
TEST(ItemsFile, RoomEntriesBeyondTheLevelsRoomsAreDropped) {
    auto image = NewLevelImage();
    image->LevelVersion = 4;
    image->RoomCount = 1;
    FitTablesToCounts(*image);
    FixtureBytes b = ItemsFileStart();
    b.I32(0).U16(0).I32(0).U16(2);
    b.U16(1).Records(1, 24, 0x33).U16(0);
    b.U16(1).Records(1, 24, 0x44).U16(0);
    ASSERT_EQ(LoadItems(*image, WriteSideFile(b.Bytes, "extra-room.itm")), 0);
    EXPECT_EQ(image->RoomCount, 1);
    ASSERT_EQ(image->Rooms.size(), 1u);
    EXPECT_EQ(image->Rooms[0].LightCount, 1);
    // Byte 23 is the last of the 24-byte light. It shows that the first entry was kept whole and
    // not replaced by the 0x44 of the dropped one.
    EXPECT_EQ(image->Rooms[0].LightsTr2[0].Bytes[23], 0x33);
}

TEST(ItemsFile, WithoutTheSignatureNothingChanges) {
    // A wrong case, a wrong length byte, a wrong letter and no length byte. Each file has at least
    // the 8 bytes of a signature; a shorter one is refused with an IoError instead.
    const std::vector<std::vector<uint8_t>> files = {
        FixtureBytes().U8(7).Text("quillan").I32(0).Bytes,
        FixtureBytes().U8(6).Text("QUILLAN").I32(0).Bytes,
        FixtureBytes().U8(7).Text("QUILLAM").I32(0).Bytes,
        FixtureBytes().Text("garbage!").Bytes,
    };
    auto image = DesignedLevel(1);
    const LevelImage before = Snapshot(*image);
    for (const auto& bytes : files) {
        EXPECT_EQ(LoadItems(*image, WriteSideFile(bytes, "nosig.itm")), 2);
        EXPECT_TRUE(*image == before);
    }
}

TEST(ItemsFile, MissingFileGivesOne) {
    auto image = NewLevelImage();
    EXPECT_EQ(LoadItems(*image, SideFileFolder() + "/none.itm"), 1);
}

TEST(ItemsFile, WriteProtectedFileIsRead) {
    const std::string path = WriteSideFile(DesignedItemsFile(1), "protected.itm");
    // Replaces the permissions as a whole, so no write bit is left for anyone.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    auto image = NewLevelImage();
    image->LevelVersion = 1;
    // The file has entries for two rooms and links to sector 5 of room 1 and sector 1 of room 2,
    // so the level gets rooms and grids that hold them.
    image->RoomCount = 2;
    FitTablesToCounts(*image);
    SetGrid(image->Rooms[0], 2, 3);
    SetGrid(image->Rooms[1], 1, 1);
    // Where write protection is enforced: opening for writing would be
    // refused there.
    const int result = RunWithoutPrivileges(
        [&] { return LoadItems(*image, path) == 0 && image->ItemCount == 2 ? 0 : 1; });
    // A result of -1 means the check did not run, which is neither a pass nor a failure. A
    // privileged user could open the file for writing despite its permissions, so running it as
    // such would prove nothing.
    if (result == -1)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_EQ(result, 0);
}

// Every damaged or out-of-bounds file is refused as a whole: the image is left
// exactly as it was, and the message says what is wrong.
TEST(ItemsFile, RefusesDamagedFilesAndChangesNothing) {
    // The target: two rooms of six and one sectors, ten floor data words.
    auto image = DesignedLevel(1);
    const std::vector<uint8_t> good = DesignedItemsFile(1);
    auto head = [](int32_t items) { return ItemsFileStart().I32(items); };
    // The valid file up to its links, to which bad link entries are added.
    const std::vector<uint8_t> noLinks(good.begin(), good.end() - 18);
    // The offset 0 is within the three added words, so the room or sector under test is the one
    // thing wrong with the link.
    auto withLink = [&](uint16_t room, uint16_t sector) {
        return FixtureBytes().Append(noLinks).U16(room).U16(sector).U16(0).Bytes;
    };
    // The signature, item count, word count and camera count take 8 + 4 + 2 + 4 = 18 bytes, so the
    // room count is at byte 18 and the first room's entry at 20.
    auto rooms = [](uint16_t count) { return ItemsFileStart().I32(0).U16(0).I32(0).U16(count); };
    // Each with its message and, on a line of its own, the field and the
    // byte it starts at (and for a short read where the file ends).
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
        std::string place;
    };
    // Links are numbered from 1 in messages, and a bad one is placed by the first byte of its
    // entry, whichever of its fields is wrong.
    const std::string link = "link entry 1 at byte " + GroupedNumber(noLinks.size());
    // Positions follow from the layout. In "ends inside an item" the items start at 8 + 4 = 12 and
    // need 2 x 22 = 44 bytes, but one record ends the file at 34.
    const std::vector<Case> cases = {
        {"signature only", ItemsFileStart().Bytes, "Read beyond end of file",
         "item count needs 4 bytes at byte 8, the file ends at 8"},
        {"shorter than the signature", FixtureBytes().U8(7).Text("QUI").Bytes,
         "Read beyond end of file", "signature needs 8 bytes at byte 0, the file ends at 4"},
        {"ends inside an item", head(2).Records(1, 22, 1).Bytes, "Read beyond end of file",
         "items: count 2 needs 44 bytes at byte 12, the file ends at 34"},
        {"ends inside the floor data", head(0).U16(4).U16(1).Bytes, "Read beyond end of file",
         "added floor data: count 4 needs 8 bytes at byte 14, the file ends at 16"},
        {"ends inside a room", rooms(2).U16(0).U16(0).U16(1).Bytes, "Read beyond end of file",
         "room 2 lights: count 1 needs 18 bytes at byte 26, the file ends at 26"},
        {"half a link entry", FixtureBytes().Append(good).U16(1).U16(1).Bytes,
         "Read beyond end of file",
         "link entry 4 needs 6 bytes at byte " + GroupedNumber(good.size()) +
             ", the file ends at " + GroupedNumber(good.size() + 4)},
        {"item count past the file", head(301).Bytes, "Read beyond end of file",
         "items: count 301 needs 6,622 bytes at byte 12, the file ends at 12"},
        {"negative item count", head(-1).Bytes, "item count -1 is negative",
         "item count at byte 8"},
        {"camera count past the file", head(0).U16(0).I32(16).Bytes, "Read beyond end of file",
         "cameras: count 16 needs 256 bytes at byte 18, the file ends at 18"},
        {"negative camera count", head(0).U16(0).I32(-2).Bytes, "camera count -2 is negative",
         "camera count at byte 14"},
        {"room count past what a level has", rooms(256).Bytes,
         "room count 256 is beyond the 255 rooms a level can have", "room count at byte 18"},
        {"lights past the file", rooms(1).U16(16).Bytes, "Read beyond end of file",
         "room 1 lights: count 16 needs 288 bytes at byte 22, the file ends at 22"},
        {"statics past the file", rooms(1).U16(0).U16(51).Bytes, "Read beyond end of file",
         "room 1 statics: count 51 needs 918 bytes at byte 24, the file ends at 24"},
        {"link to room 0", withLink(0, 1), "link entry 1 names room 0, a level has rooms 1 to 255",
         link},
        {"link past any level's rooms", withLink(256, 1),
         "link entry 1 names room 256, a level has rooms 1 to 255", link},
        {"link to sector 0", withLink(1, 0), "names sector 0, a room has sectors 1 to 1024", link},
        {"link past any room's sectors", withLink(1, 1025),
         "names sector 1025, a room has sectors 1 to 1024", link},
        {"an item in a room no level has",
         head(1).U16(0).U16(300).I32(512).I32(0).I32(512).U16(0).U16(0).U16(0)
             .U16(0).I32(0).U16(0).Bytes,
         "item 0 is in room 301 (stored as 300), a level has rooms 1 to 255", ""},
    };
    // One copy serves all cases: as long as each leaves the image unchanged, the next starts from
    // the same level.
    const LevelImage before = Snapshot(*image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSideFile(c.bytes, "damaged.itm");
        const std::string message = IoMessage(*image, path);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // An empty place means the case states no position, so just the message is checked.
        if (!c.place.empty()) {
            EXPECT_NE(message.find("\n" + path + ": " + c.place), std::string::npos) << message;
        }
        EXPECT_TRUE(*image == before);
    }
}

// Sectors point into the floor data with 16-bit indices: the added words may
// take it to 65535 words, not past.
TEST(ItemsFile, FloorDataMayReachWhatSectorsAddressButNotPassIt) {
    auto image = NewLevelImage();
    image->LevelVersion = 1;
    // Leaves room for exactly 65535 - 65524 = 11 more words.
    image->FloorDataCount = 65524;
    FitTablesToCounts(*image);
    // Each added word is a two-byte record of the seed pattern, so word i has the byte 0x5A + i
    // twice.
    auto file = [](uint16_t words) {
        FixtureBytes b = ItemsFileStart();
        b.I32(0).U16(words).Records(words, 2, 0x5A).I32(0).U16(0);
        return b.Bytes;
    };
    // The refused file comes first: 12 words would make 65536. The same level then takes 11, which
    // works only if the refusal left it as it was.
    const std::string tooMany = WriteSideFile(file(12), "past.itm");
    EXPECT_EQ(IoMessage(*image, tooMany),
              "Invalid items file " + tooMany +
                  ": 12 added floor data words behind the level's 65524 would pass the "
                  "65535 words that sectors can point to");
    EXPECT_EQ(image->FloorDataCount, 65524);

    ASSERT_EQ(LoadItems(*image, WriteSideFile(file(11), "fill.itm")), 0);
    EXPECT_EQ(image->FloorDataCount, 65535);
    EXPECT_EQ(image->FloorData[65534], 0x6464); // the eleventh word: seed 0x5A + 10
}
