/*
 * Checks how BuildBoxes divides rooms into boxes: one for each distinct floor height in a room,
 * numbered in the order the sectors meet them, with the number written back to the sectors.
 * MakeRoom and At set up small rooms in memory, so no level file is needed. LevelVersion has to be
 * set before BuildBoxes runs, since limits and stored box numbers depend on it.
 */
#include "builder/boxes.h"

#include "level/io_error.h"
#include "level/sector_helpers.h"
#include "room_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A room of sx x sz sectors at (x, z) with a solid border ring (floor at the
// ceiling) and every inner sector at `floor`.
void MakeRoom(LevelImage& image, int r, int sx, int sz, int32_t x, int32_t z, int8_t floor) {
    // Only ever grows the list, so rooms can be made in any order. The reference below is taken
    // afterwards because resizing may move the rooms.
    image.Rooms.resize(std::max<std::size_t>(image.Rooms.size(), r + 1));
    LevelRoom& room = image.Rooms[r];
    room.X = x;
    room.Z = z;
    FillGrid(room.Grid, sx, sz, ToEditorHeight(floor), ToEditorHeight(-12));
    image.RoomCount = static_cast<uint16_t>(std::max<int>(image.RoomCount, r + 1));
}

// The reference lasts until a MakeRoom call that grows the room list.
LevelSector& At(LevelImage& image, int r, int x, int z) { // 0-based x, z
    return image.Rooms[r].Grid.Sectors[x * image.Rooms[r].Grid.SectorsZ + z];
}

TEST(Boxes, OneBoxPerDistinctFloorWithTheRoomsRectangle) {
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr1;
    MakeRoom(*image, 0, 4, 5, 2048, 3072, 0);
    MakeRoom(*image, 1, 6, 4, 10240, 0, 0);
    // Room index 1 now has floors 0, -4, 2 and 1; the two sectors at -4 share a box. With the
    // single floor of room 0 that makes five boxes.
    At(*image, 1, 2, 1).Floor = -4;
    At(*image, 1, 3, 2).Floor = 2;
    At(*image, 1, 4, 2).Floor = -4;
    At(*image, 1, 0, 2).Floor = 1; // an opening in the border ring gets a box

    BuildBoxes(*image);

    ASSERT_EQ(image->BoxCount, 5);
    EXPECT_EQ(image->ZoneCount, 5);
    EXPECT_EQ(image->OverlapCount, 5);
    const BoxTr1& first = image->BoxesTr1[0];
    EXPECT_EQ(first.Xmin, 2048);
    // The rectangle takes in the border ring: four sectors from 2048 end at 6144.
    EXPECT_EQ(first.Xmax, 2048 + 4 * 1024);
    EXPECT_EQ(first.Zmin, 3072);
    EXPECT_EQ(first.Zmax, 3072 + 5 * 1024);
    EXPECT_EQ(first.TrueFloor, 0);
    // Room 2's boxes in the order its sectors (x outer, z inner) meet the
    // floors: (0,2) floor 1, (1,1) floor 0, (2,1) floor -4, (3,2) floor 2.
    const int16_t trueFloors[] = {256, 0, -1024, 512};
    // TrueFloor is the sector's floor times 256, so -4 gives -1024. The rectangle is the whole
    // room's for each of these boxes, however few sectors have that floor.
    for (int b = 1; b < 5; ++b) {
        const BoxTr1& box = image->BoxesTr1[b];
        EXPECT_EQ(box.TrueFloor, trueFloors[b - 1]) << b;
        EXPECT_EQ(box.Xmin, 10240);
        EXPECT_EQ(box.Xmax, 10240 + 6 * 1024);
        EXPECT_EQ(box.Zmin, 0);
        EXPECT_EQ(box.Zmax, 4 * 1024);
        EXPECT_EQ(box.OverlapIndex, 0);
    }
    // One list names all the boxes and every OverlapIndex checked above points at its start. The
    // top bit ends it: 0x8004 is box 4 with 0x8000 added.
    const uint16_t overlaps[] = {0, 1, 2, 3, 0x8004};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image->Overlaps[i], overlaps[i]) << i;

    EXPECT_EQ(At(*image, 0, 0, 0).BoxIndex, 0xFFFF); // solid border
    EXPECT_EQ(At(*image, 0, 2, 3).BoxIndex, 0);
    EXPECT_EQ(At(*image, 1, 0, 2).BoxIndex, 1);
    EXPECT_EQ(At(*image, 1, 1, 1).BoxIndex, 2);
    EXPECT_EQ(At(*image, 1, 2, 1).BoxIndex, 3);
    // The same box as sector (2, 1), though the two do not touch.
    EXPECT_EQ(At(*image, 1, 4, 2).BoxIndex, 3);
    EXPECT_EQ(At(*image, 1, 3, 2).BoxIndex, 4);
}

TEST(Boxes, RoomBelowMeansNoBoxAndTr3ShiftsTheBoxNumbers) {
    for (int32_t version : {LevelVersionTr2, LevelVersionTr3}) {
        auto image = NewLevelImage();
        image->LevelVersion = version;
        MakeRoom(*image, 0, 3, 3, 0, 0, 0);
        MakeRoom(*image, 1, 4, 4, 0, 0, 0);
        At(*image, 1, 2, 2).Floor = 3;
        // Room 0 is a real room here, so a zero must not be read as no room below.
        At(*image, 1, 1, 2).RoomBelow = 0;
        BuildBoxes(*image);
        // TR3 keeps the box number four bits up: box 2 is stored as 32. BoxCount still counts
        // plain boxes.
        const int shift = version == LevelVersionTr3 ? 4 : 0;
        EXPECT_EQ(At(*image, 0, 1, 1).BoxIndex, 0 << shift);
        EXPECT_EQ(At(*image, 1, 1, 1).BoxIndex, 1 << shift);
        EXPECT_EQ(At(*image, 1, 2, 2).BoxIndex, 2 << shift);
        EXPECT_EQ(At(*image, 1, 1, 2).BoxIndex, 0xFFFF);
        EXPECT_EQ(image->BoxCount, 3);
    }
}

// With no boxes there is no last overlap entry to put the end bit on, so the list must stay empty.
TEST(Boxes, NoRoomsOrOnlySolidSectorsGiveNoOverlapEndBit) {
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr1;
    BuildBoxes(*image);
    EXPECT_EQ(image->BoxCount, 0);
    EXPECT_EQ(image->OverlapCount, 0);
    EXPECT_TRUE(image->Overlaps.empty());

    // A 2 x 2 room is all border ring; closed, it has no box at all.
    MakeRoom(*image, 0, 2, 2, 0, 0, 0);
    // Leftover counts and tables must be cleared by the build, not kept or added to.
    image->BoxCount = image->OverlapCount = image->ZoneCount = 7; // the base level's
    FitTablesToCounts(*image);
    BuildBoxes(*image);
    EXPECT_EQ(image->BoxCount, 0);
    EXPECT_EQ(image->OverlapCount, 0);
    EXPECT_EQ(image->ZoneCount, 0);
    EXPECT_TRUE(image->Overlaps.empty());
    EXPECT_TRUE(image->BoxesTr1.empty());
    EXPECT_TRUE(image->Zones.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image->Rooms[0].Grid.Sectors[i].BoxIndex, 0xFFFF) << i;
}

// Rooms of 32 x 32 sectors whose 900 inner sectors carry all 256 floor bytes.
void ManyFloorRooms(LevelImage& image, int rooms) {
    // x * 30 + z runs from 31 to 930 without a gap, and the cast wraps it through every byte
    // value. A room can therefore give at most 256 boxes.
    for (int r = 0; r < rooms; ++r) {
        MakeRoom(image, r, 32, 32, 0, 0, 0);
        for (int x = 1; x <= 30; ++x)
            for (int z = 1; z <= 30; ++z)
                At(image, r, x, z).Floor = static_cast<int8_t>(x * 30 + z);
    }
}

TEST(Boxes, StopsNamingTheRoomAndTheLimit) {
    struct Case {
        int32_t version;
        int rooms;
        std::string message;
    };
    const Case cases[] = {
        {LevelVersionTr1, 10, "Room 10: the level's boxes would pass 2500"},
        {LevelVersionTr3, 9, "Room 9: the level's boxes would pass 2048"},
    };
    // Nine rooms give at most 2304 boxes, so 2500 is first passed in the tenth; eight give at most
    // 2048, so TR3 stops in the ninth. The message counts rooms from 1.
    for (const Case& c : cases) {
        auto image = NewLevelImage();
        image->LevelVersion = c.version;
        ManyFloorRooms(*image, c.rooms);
        try {
            BuildBoxes(*image);
            ADD_FAILURE() << "no error for " << c.rooms << " rooms";
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // TR2 boxes hold their limits in sectors from 0 to 255.
    auto image = NewLevelImage();
    image->LevelVersion = LevelVersionTr2;
    // X -1024 is sector -1, below what a TR2 box can hold. TR1 boxes keep world units, so the same
    // image then builds.
    MakeRoom(*image, 0, 3, 3, -1024, 0, 0);
    EXPECT_THROW(BuildBoxes(*image), IoError);
    image->LevelVersion = LevelVersionTr1;
    EXPECT_NO_THROW(BuildBoxes(*image));
}

} // namespace
