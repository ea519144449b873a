#include "builder/floor_data.h"

#include "level/io_error.h"
#include "level_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// floor.dat as bytes, assembled by hand: little-endian words.
std::vector<uint8_t> WordBytes(const std::vector<uint16_t>& words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

// A small prepared floor data: word 0 free, a floor slant at 1, a ceiling
// slant at 3, a pair at 5, padding after.
const std::vector<uint16_t> PreparedWords = {0x0000, 0x8002, 0x0002, 0x8003, 0x00FE,
                                             0x0002, 0x0200, 0x8003, 0x0300, 0x0000};

struct Fixture {
    std::unique_ptr<LevelImage> image = NewLevelImage();
    std::unique_ptr<Project> project = std::make_unique<Project>();

    // One 4 x 3 room with every sector's room bytes set to none.
    Fixture() {
        image->RoomCount = 1;
        FitTablesToCounts(*image);
        project->RoomCount = 1;
        SectorGrid& grid = image->Rooms[0].Grid;
        grid.SectorsZ = 4;
        grid.SectorsX = 3;
        for (int i = 0; i < 12; ++i)
            grid.Sectors[i] = LevelSector{0, 0xFFFF, 255, 0, 255, -8};
        image->FloorDataCount = 7777; // the base level's, to be replaced
        const std::string path = WriteFixtureFile(WordBytes(PreparedWords), "floor.dat");
        ReadFloorDataFile(*image, path);
    }
    LevelSector& Sector(int s) { return image->Rooms[0].Grid.Sectors[s]; }
    void Link(int s, uint16_t floorDataIndex, uint8_t target) {
        project->Rooms[0].RoomSectors[s].LinkKind = 2;
        Sector(s).FloorDataIndex = floorDataIndex;
        Sector(s).RoomAbove = target;
    }
    std::vector<uint16_t> Words(int from, int to) const {
        return std::vector<uint16_t>(image->FloorData.begin() + from, image->FloorData.begin() + to);
    }
};

TEST(FloorData, ReadsTheFileInPlaceOfTheBaseLevelsFloorData) {
    Fixture f;
    EXPECT_EQ(f.image->FloorDataCount, 10);
    EXPECT_EQ(f.Words(0, 10), PreparedWords);

    // An odd byte at the end is not a word.
    std::vector<uint8_t> odd = WordBytes({0, 0x8002, 0x0101});
    odd.push_back(0x55);
    ReadFloorDataFile(*f.image, WriteFixtureFile(odd, "odd.dat"));
    EXPECT_EQ(f.image->FloorDataCount, 3);
}

TEST(FloorData, RefusesAMissingOrOversizedFileNamingIt) {
    Fixture f;
    const std::string missing = FixtureFolder() + "/no-such-floor.dat";
    try {
        ReadFloorDataFile(*f.image, missing);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    const std::string big =
        WriteFixtureFile(std::vector<uint8_t>((MaxIndexed + 1) * 2), "big.dat");
    try {
        ReadFloorDataFile(*f.image, big);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("65535"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.image->FloorDataCount, 10); // unchanged by the refused files
}

TEST(FloorData, WithoutWallLinksOnlyClosesTheFloorData) {
    Fixture f;
    f.Sector(5).RoomAbove = 0; // a room above, not beside: LinkKind 0
    AppendSidePortals(*f.image, *f.project);
    EXPECT_EQ(f.image->FloorDataCount, 11);
    std::vector<uint16_t> expected = PreparedWords;
    expected[0] = 11; // the word count, the closing zero included
    expected.push_back(0);
    EXPECT_EQ(f.Words(0, 11), expected);
    EXPECT_EQ(f.Sector(5).RoomAbove, 0);
    EXPECT_EQ(f.Sector(5).FloorDataIndex, 0);
}

TEST(FloorData, WallLinksMoveTheSectorsListAndEndItWithAPortal) {
    Fixture f;
    f.Link(1, 0, 4); // no slope
    f.Link(2, 1, 5); // a floor slant
    f.Link(6, 5, 6); // a floor and ceiling slant pair
    AppendSidePortals(*f.image, *f.project);

    EXPECT_EQ(f.Sector(1).FloorDataIndex, 10);
    EXPECT_EQ(f.Sector(2).FloorDataIndex, 12);
    EXPECT_EQ(f.Sector(6).FloorDataIndex, 16);
    const std::vector<uint16_t> appended = {0x8001, 4,                 // sector 1
                                            0x0002, 0x0002, 0x8001, 5, // sector 2
                                            0x0002, 0x0200, 0x0003, 0x0300,
                                            0x8001, 6,      0}; // sector 6
    EXPECT_EQ(f.Words(10, 23), appended);
    EXPECT_EQ(f.image->FloorDataCount, 23);
    EXPECT_EQ(f.image->FloorData[0], 23);
    for (int s : {1, 2, 6})
        EXPECT_EQ(f.Sector(s).RoomAbove, 255) << s;
    // The prepared lists stay as they were for the sectors that use them.
    EXPECT_EQ(f.Words(1, 9),
              std::vector<uint16_t>(PreparedWords.begin() + 1, PreparedWords.begin() + 9));
}

TEST(FloorData, StopsNamingTheRoomWhenTheTableWouldOverflow) {
    Fixture f;
    f.image->RoomCount = 2;
    f.image->Rooms.resize(2);
    f.project->RoomCount = 2;
    f.image->Rooms[1].Grid = f.image->Rooms[0].Grid;
    f.project->Rooms[1].RoomSectors[0].LinkKind = 2;
    f.image->FloorDataCount = MaxIndexed - 1; // room for one word only
    try {
        AppendSidePortals(*f.image, *f.project);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Room 2: the floor data would pass the 65535 words that sectors can point to");
    }
}

TEST(FloorData, StopsOnAListWithoutLastEntry) {
    Fixture f;
    f.Link(3, 5, 1);
    f.image->FloorData[5] = 0x0002;
    f.image->FloorData[7] = 0x0003; // neither entry ends the list
    f.image->FloorData[9] = 0x0003;
    EXPECT_THROW(AppendSidePortals(*f.image, *f.project), IoError);
}

} // namespace
