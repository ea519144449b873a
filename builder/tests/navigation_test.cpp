#include "builder/navigation.h"

#include "level/box_tables.h"
#include "level/io_error.h"
#include "level/level_check.h"
#include "navigation_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + n);
}

constexpr uint16_t N = 0xFFFF; // no box (TR1, TR2)

TEST(Navigation, FlatRoomIsOneBoxListingItselfInEachVersionsForm) {
    // 5 x 4 sectors at sector (2, 3): the inner 3 x 2 sectors are x 3-5, z 4-5.
    NavLevel tr1(LevelVersionTr1);
    tr1.Room(0, 5, 4, 2048, 3072);
    BuildNavigation(*tr1.image);
    ASSERT_EQ(tr1.image->BoxCount, 1);
    // TR1: world units, each maximum the last unit inside.
    const BoxTr1 box1{4096, 6143, 3072, 6143, 0, 0};
    EXPECT_EQ(tr1.image->BoxesTr1[0], box1);
    EXPECT_EQ(tr1.image->Overlaps, (std::vector<uint16_t>{0x8000}));
    EXPECT_EQ(tr1.image->Zones, std::vector<uint16_t>(6, 0));
    EXPECT_EQ(tr1.SectorWords(0), (std::vector<uint16_t>{N, N, N, N, N, 0, 0, N, N, 0, 0, N,
                                                         N, 0, 0, N, N, N, N, N}));

    NavLevel tr2(LevelVersionTr2);
    tr2.Room(0, 5, 4, 2048, 3072, -2);
    BuildNavigation(*tr2.image);
    // TR2: sectors, each maximum one past the last; eight bytes.
    EXPECT_EQ(Bytes(&tr2.image->BoxesTr2[0], 8),
              (std::vector<uint8_t>{4, 6, 3, 6, 0x00, 0xFE, 0x00, 0x00}));
    EXPECT_EQ(tr2.image->Zones, std::vector<uint16_t>(10, 0));
}

// A corridor of 6 x 3 sectors: inner x 1-4 at z 1, the east half `step`
// clicks higher.
NavLevel Steps(int32_t version, int step) {
    NavLevel l(version);
    l.Room(0, 6, 3, 0, 0);
    l.At(0, 3, 1).Floor = l.At(0, 4, 1).Floor = static_cast<int8_t>(-step);
    BuildNavigation(*l.image);
    return l;
}

TEST(Navigation, HeightsSplitBoxesAndStepLimitsSplitZones) {
    const NavLevel one = Steps(LevelVersionTr2, 1);
    ASSERT_EQ(one.image->BoxCount, 2);
    EXPECT_EQ(one.image->BoxesTr2[0], (BoxTr2{1, 2, 1, 3, 0, 0}));
    EXPECT_EQ(one.image->BoxesTr2[1], (BoxTr2{1, 2, 3, 5, -256, 1}));
    EXPECT_EQ(one.image->Overlaps, (std::vector<uint16_t>{0x8001, 0x8000}));
    // One click: one zone in every array.
    EXPECT_EQ(one.image->Zones, std::vector<uint16_t>(20, 0));

    // Two clicks: the one-click walkers' array parts the boxes, the others
    // join them. TR1: ground 1, ground 2, fly, then the same flipped.
    const NavLevel two = Steps(LevelVersionTr1, 2);
    EXPECT_EQ(two.image->Zones,
              (std::vector<uint16_t>{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // Five clicks: beyond every ground array (TR2: four of them), not the fly one.
    const NavLevel five = Steps(LevelVersionTr2, 5);
    EXPECT_EQ(five.image->Zones, (std::vector<uint16_t>{0, 1, 0, 1, 0, 1, 0, 1, 0, 0,
                                                        0, 1, 0, 1, 0, 1, 0, 1, 0, 0}));
}

TEST(Navigation, WallBetweenLeavesTwoBoxesWithoutOverlap) {
    NavLevel l(LevelVersionTr1);
    l.Room(0, 7, 3, 0, 0);
    l.At(0, 3, 1).Floor = l.At(0, 3, 1).Ceiling; // a wall in the middle
    BuildNavigation(*l.image);
    ASSERT_EQ(l.image->BoxCount, 2);
    EXPECT_EQ(l.image->Overlaps, (std::vector<uint16_t>{0x8000, 0x8001}));
    EXPECT_EQ(l.image->BoxesTr1[1].OverlapIndex, 1);
    EXPECT_EQ(l.image->Zones, (std::vector<uint16_t>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(l.At(0, 3, 1).BoxIndex, N);
}

// Room 0 (x 0-3) and room 1 (x 2-5) share a doorway at z 1.
NavLevel TwoRooms(int32_t version, bool secondIsWater) {
    NavLevel l(version);
    l.SideBySide(3, 1);
    if (secondIsWater)
        l.image->Rooms[1].RoomFlags[0] = 0x01;
    BuildNavigation(*l.image);
    return l;
}

TEST(Navigation, RoomsOverlapThroughAWallPortal) {
    // Each room's sector in front of the doorway is a box of its own: boxes 0
    // and 1 are room 0's x 1 and x 2, boxes 2 and 3 room 1's x 3 and x 4.
    const NavLevel l = TwoRooms(LevelVersionTr2, false);
    ASSERT_EQ(l.image->BoxCount, 4);
    EXPECT_EQ(l.image->BoxesTr2[0], (BoxTr2{1, 2, 1, 2, 0, 0}));
    EXPECT_EQ(l.image->BoxesTr2[1], (BoxTr2{1, 2, 2, 3, 0, 1}));
    EXPECT_EQ(l.image->BoxesTr2[2], (BoxTr2{1, 2, 3, 4, 0, 3}));
    EXPECT_EQ(l.image->BoxesTr2[3], (BoxTr2{1, 2, 4, 5, 0, 5}));
    EXPECT_EQ(l.image->Overlaps,
              (std::vector<uint16_t>{0x8001, 0x0000, 0x8002, 0x0001, 0x8003, 0x8002}));
    EXPECT_EQ(l.image->Zones, std::vector<uint16_t>(40, 0));
}

// Room 0 (x 0-3, z 0-4) and room 1 (x 2-5) share a doorway one sector wide
// at z 2; room 0's sector in front of it (x 2) is one click up, or a wall.
NavLevel NarrowDoorway(bool wallInFront) {
    NavLevel l(LevelVersionTr2);
    l.SideBySide(5, 2);
    if (wallInFront)
        l.At(0, 2, 2).Floor = l.At(0, 2, 2).Ceiling;
    else
        l.At(0, 2, 2).Floor = -1;
    BuildNavigation(*l.image);
    return l;
}

TEST(Navigation, BoxesOverlapOnlyAcrossASectorEdgeACreatureCrosses) {
    // Room 0: box 0 (x 1, z 1-3), box 1 (x 2, z 1), box 2 (x 2, z 2, one
    // click up, in front of the doorway), box 3 (x 2, z 3). Room 1 (x 3-4):
    // box 4 the row z 1, box 5 in front of the doorway (x 3, z 2), box 6 the
    // row z 3, box 7 beside box 5. Boxes 1 and 3 share an edge with boxes 4
    // and 6, but the sectors across it are walls in each room: only the
    // doorway is crossed, and the boxes on its two sides end where it ends.
    const NavLevel raised = NarrowDoorway(false);
    ASSERT_EQ(raised.image->BoxCount, 8);
    EXPECT_EQ(raised.image->BoxesTr2[1], (BoxTr2{1, 2, 2, 3, 0, 3}));
    EXPECT_EQ(raised.image->BoxesTr2[4], (BoxTr2{1, 2, 3, 5, 0, 11}));
    EXPECT_EQ(raised.image->BoxesTr2[5], (BoxTr2{2, 3, 3, 4, 0, 13}));
    EXPECT_EQ(raised.image->BoxesTr2[7], (BoxTr2{2, 3, 4, 5, 0, 19}));
    EXPECT_EQ(raised.image->Overlaps,
              (std::vector<uint16_t>{0x0001, 0x0002, 0x8003,           // box 0
                                     0x0000, 0x8002,                   // box 1
                                     0x0000, 0x0001, 0x0003, 0x8005,   // box 2
                                     0x0000, 0x8002,                   // box 3
                                     0x0005, 0x8007,                   // box 4
                                     0x0002, 0x0004, 0x0006, 0x8007,   // box 5
                                     0x0005, 0x8007,                   // box 6
                                     0x0004, 0x0005, 0x8006}));        // box 7
    EXPECT_TRUE(CheckNavigationData(*raised.image).empty());

    // With a wall in front of the doorway nothing crosses it: room 1 (boxes
    // 3 to 6) is cut off in every array.
    const NavLevel walled = NarrowDoorway(true);
    ASSERT_EQ(walled.image->BoxCount, 7);
    EXPECT_EQ(walled.image->Overlaps,
              (std::vector<uint16_t>{0x0001, 0x8002, 0x8000, 0x8000,   // room 0
                                     0x0004, 0x8006, 0x0003, 0x0005, 0x8006, 0x0004, 0x8006,
                                     0x0003, 0x0004, 0x8005}));
    EXPECT_NE(walled.image->Zones[0], walled.image->Zones[3]);
    EXPECT_NE(walled.image->Zones[4 * 7 + 0], walled.image->Zones[4 * 7 + 3]); // fly too
}

TEST(Navigation, BoxesMeetingOnlyAtACornerNeitherOverlapNorShareAZone) {
    // Inner 2 x 2 sectors: (1, 1) three clicks up, (2, 2) four, the other
    // two one click up. Each sector is a box; the two high ones meet only at
    // a corner, and each is two clicks or more above its edge neighbours.
    NavLevel l(LevelVersionTr1);
    l.Room(0, 4, 4, 0, 0, -1);
    l.At(0, 1, 1).Floor = -3;
    l.At(0, 2, 2).Floor = -4;
    BuildNavigation(*l.image);
    ASSERT_EQ(l.image->BoxCount, 4);
    const long high = SectorBox(*l.image, l.At(0, 1, 1)), higher = SectorBox(*l.image, l.At(0, 2, 2));
    const std::vector<uint16_t> list =
        ReadOverlapList(*l.image, l.image->BoxesTr1[high].OverlapIndex & OverlapStartMask);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), uint16_t(higher)), 0);
    // One-click walkers: the high boxes are islands of their own.
    EXPECT_NE(ZoneWord(*l.image, 0, high), ZoneWord(*l.image, 0, higher));
    EXPECT_TRUE(CheckNavigationData(*l.image).empty());
}

TEST(Navigation, NeighboursOfOneFloorHeightShareAGroundZoneSteepOrNot) {
    // Two slopes Lara slides down, side by side along z, falling four clicks
    // towards +x and towards -x: two boxes, both with their middle two clicks
    // below the floor, and a flat floor two clicks down beyond them.
    NavLevel l(LevelVersionTr2);
    l.Room(0, 5, 4, 0, 0);
    l.image->FloorData = {0, 0x8002, 0x0004, 0x8002, 0x00FC};
    l.image->FloorDataCount = 5;
    l.At(0, 1, 1).FloorDataIndex = 1;
    l.At(0, 1, 2).FloorDataIndex = 3;
    for (int z : {1, 2})
        for (int x : {2, 3})
            l.At(0, x, z).Floor = 2;
    BuildNavigation(*l.image);
    const long a = SectorBox(*l.image, l.At(0, 1, 1)), b = SectorBox(*l.image, l.At(0, 1, 2));
    const long flat = SectorBox(*l.image, l.At(0, 2, 1));
    ASSERT_NE(a, b);
    EXPECT_EQ(l.image->BoxesTr2[a].TrueFloor, 512);
    EXPECT_EQ(l.image->BoxesTr2[b].TrueFloor, 512);
    for (int array : {0, 1, 2, 3}) {
        EXPECT_EQ(ZoneWord(*l.image, array, a), ZoneWord(*l.image, array, b)) << array;
        EXPECT_EQ(ZoneWord(*l.image, array, a), ZoneWord(*l.image, array, flat)) << array;
    }
    EXPECT_TRUE(CheckNavigationData(*l.image).empty());
}

TEST(Navigation, HeightsOfEverySectorStayWithinTheOverlapWordsOfEdgesAlone) {
    // Three TR2 rooms of 30 x 30 inner sectors in a checkerboard of two
    // heights: a box a sector, 2,700 in all. Listing the boxes each meets at
    // a corner too would need about 21,000 overlap words, past the 16,383 a
    // box's list can start below; its four edge neighbours fit.
    NavLevel l(LevelVersionTr2);
    for (int r = 0; r < 3; ++r) {
        l.Room(r, 32, 32, r * 32 * 1024, 0);
        for (int x = 1; x < 31; ++x)
            for (int z = 1; z < 31; ++z)
                l.At(r, x, z).Floor = static_cast<int8_t>((x + z) % 2);
    }
    ASSERT_NO_THROW(BuildNavigation(*l.image));
    EXPECT_EQ(l.image->BoxCount, 2700);
    EXPECT_LE(l.image->OverlapCount, 16383);
    const long middle = SectorBox(*l.image, l.At(1, 15, 15));
    EXPECT_EQ(ReadOverlapList(*l.image, l.image->BoxesTr2[middle].OverlapIndex & OverlapStartMask)
                  .size(),
              4u);
}

TEST(Navigation, WaterAndLandNeverShareAZone) {
    // Crocodiles must not swim at Lara on land: every array parts them.
    const NavLevel l = TwoRooms(LevelVersionTr1, true);
    EXPECT_EQ(l.image->Overlaps,
              (std::vector<uint16_t>{0x8001, 0x0000, 0x8002, 0x0001, 0x8003, 0x8002}));
    std::vector<uint16_t> zones;
    for (int array = 0; array < 6; ++array)
        zones.insert(zones.end(), {0, 0, 1, 1});
    EXPECT_EQ(l.image->Zones, zones);
}

TEST(Navigation, DoorSectorsGetBlockableBoxesOfTheirOwn) {
    // A corridor of five inner sectors (x 1-5); a door in the middle facing
    // -x walls off the +x neighbour when shut.
    NavLevel l(LevelVersionTr2);
    l.Room(0, 7, 3, 0, 0);
    l.Item(106, 0, 3 * 1024 + 512, 1536, static_cast<int16_t>(0xC000));
    l.Item(57, 0, 1536, 1536, 0); // a TR1 door number is no door in TR2
    BuildNavigation(*l.image);
    ASSERT_EQ(l.image->BoxCount, 4);
    // The door's sector, the walled one, then the rest: x 1-2 and x 5.
    EXPECT_EQ(l.image->BoxesTr2[0], (BoxTr2{1, 2, 3, 4, 0, int16_t(0x8000 | 0)}));
    EXPECT_EQ(l.image->BoxesTr2[1], (BoxTr2{1, 2, 4, 5, 0, int16_t(0x8000 | 2)}));
    EXPECT_EQ(l.image->BoxesTr2[2], (BoxTr2{1, 2, 1, 3, 0, 4}));
    EXPECT_EQ(l.image->BoxesTr2[3], (BoxTr2{1, 2, 5, 6, 0, 5}));
    EXPECT_EQ(l.image->Overlaps,
              (std::vector<uint16_t>{0x0001, 0x8002, 0x0000, 0x8003, 0x8000, 0x8001}));
    EXPECT_EQ(l.SectorWords(0)[3 * 3 + 1], 0);
    EXPECT_EQ(l.SectorWords(0)[4 * 3 + 1], 1);
}

TEST(Navigation, ADoorInADoorwayBlocksTheBoxAcrossIt) {
    // Room 0's door (x 2) faces -x: shut, it walls off the doorway (x 3), so
    // the sector there in room 1 (its x 1) gets a blockable box too.
    NavLevel l(LevelVersionTr2);
    l.SideBySide(3, 1);
    l.Item(106, 0, 2560, 1536, static_cast<int16_t>(0xC000));
    BuildNavigation(*l.image);
    ASSERT_EQ(l.image->BoxCount, 4);
    EXPECT_EQ(l.image->BoxesTr2[0], (BoxTr2{1, 2, 2, 3, 0, int16_t(0x8000 | 0)}));
    EXPECT_EQ(l.image->BoxesTr2[2].Xmin, 3);
    EXPECT_EQ(l.image->BoxesTr2[2].Xmax, 4);
    EXPECT_EQ(l.image->BoxesTr2[2].OverlapIndex & 0x8000, 0x8000);
    EXPECT_EQ(l.image->BoxesTr2[3].OverlapIndex & 0x8000, 0);
    EXPECT_TRUE(CheckNavigationData(*l.image).empty());
}

// A 3 x 3 floor (inner x 1-3, z 1-3) with one item on it.
NavLevel FloorWithItem(int32_t version, int type, int32_t x, int32_t z) {
    NavLevel l(version);
    l.Room(0, 5, 5, 0, 0);
    l.Item(type, 0, x, z);
    BuildNavigation(*l.image);
    return l;
}

TEST(Navigation, PushableBlockSectorGetsABlockableBoxOfItsOwn) {
    // A block in the middle: its sector alone, blockable, and the ring
    // around it in four boxes.
    struct Case {
        int32_t version;
        int type;
    };
    const Case cases[] = {{LevelVersionTr1, 48}, {LevelVersionTr1, 51}, {LevelVersionTr1, 52},
                          {LevelVersionTr1Gold, 49}, {LevelVersionTr2, 67}, {LevelVersionTr2, 70},
                          {LevelVersionTr3, 97}, {LevelVersionTr3, 100}};
    for (const Case& c : cases) {
        const NavLevel l = FloorWithItem(c.version, c.type, 2560, 2560);
        ASSERT_EQ(l.image->BoxCount, 5) << c.version << " " << c.type;
        const uint16_t word = l.SectorWords(0)[2 * 5 + 2];
        EXPECT_EQ(c.version == LevelVersionTr3 ? word >> 4 : word, 0);
        const bool tr2 = c.version == LevelVersionTr2 || c.version == LevelVersionTr3;
        for (int b = 0; b < 5; ++b) {
            const int16_t index =
                tr2 ? l.image->BoxesTr2[b].OverlapIndex : l.image->BoxesTr1[b].OverlapIndex;
            EXPECT_EQ(uint16_t(index), b == 0 ? 0x8000 : uint16_t(index) & 0x7FFF)
                << c.version << " " << c.type << " box " << b;
        }
        // The block's box touches all four boxes around it.
        EXPECT_EQ(l.image->Overlaps[3] & 0x8000, 0x8000);
        EXPECT_TRUE(CheckNavigationData(*l.image).empty());
    }
    // Another game's block number leaves the floor one box, and so does a
    // block on the border ring, where no box is.
    const Case others[] = {{LevelVersionTr2, 48}, {LevelVersionTr3, 67}, {LevelVersionTr1, 97}};
    for (const Case& c : others)
        EXPECT_EQ(FloorWithItem(c.version, c.type, 2560, 2560).image->BoxCount, 1)
            << c.version << " " << c.type;
    EXPECT_EQ(FloorWithItem(LevelVersionTr2, 67, 512, 512).image->BoxCount, 1);
}

TEST(Navigation, SectorOverAnOpeningTakesTheBoxOfTheFloorBelow) {
    NavLevel l(LevelVersionTr1);
    l.Room(0, 4, 4, 0, 0, -8);        // inner x 1-2, z 1-2
    l.Room(1, 5, 5, -1024, -1024, 0); // below: inner x 0-2, z 0-2 in world sectors
    l.At(0, 2, 2).RoomBelow = 1;
    BuildNavigation(*l.image);
    // Room 0's three sectors of one floor, room 1's nine, and the opening
    // pointing at room 1's box.
    ASSERT_EQ(l.image->BoxCount, 3);
    EXPECT_EQ(l.At(0, 2, 2).BoxIndex, 2);
    const long openingBox = l.At(0, 2, 2).BoxIndex;
    EXPECT_EQ(l.image->BoxesTr1[openingBox].TrueFloor, 0);
    // The boxes of the upper floor meet the lower floor's box where the
    // opening is: a drop a creature can take.
    EXPECT_NE(l.image->Zones[0], l.image->Zones[2]);
    EXPECT_EQ(l.image->Zones[2 * 3 + 2], l.image->Zones[2 * 3 + 0]); // fly joins
}

TEST(Navigation, Tr3SectorWordsShiftTheBoxAndCarryAMaterial) {
    NavLevel l(LevelVersionTr3);
    l.Room(0, 4, 3, 0, 0);
    l.Room(1, 3, 3, 8192, 0);
    l.image->Rooms[1].RoomFlags[0] = 0x01;
    BuildNavigation(*l.image);
    // Box 0 in room 0 on stone (6); room 1's box 1 in water (5); none is
    // box 0x7FF.
    EXPECT_EQ(l.SectorWords(0),
              (std::vector<uint16_t>{0x7FF6, 0x7FF6, 0x7FF6, 0x7FF6, 0x0006, 0x7FF6, 0x7FF6,
                                     0x0006, 0x7FF6, 0x7FF6, 0x7FF6, 0x7FF6}));
    EXPECT_EQ(l.SectorWords(1)[4], 0x0015);
    EXPECT_EQ(l.image->Zones.size(), 20u);
}

TEST(Navigation, SlopesAreBoxesOfTheirOwnAtTheirMiddleHeight) {
    // The east sector slopes along x; its middle lies below its Floor byte,
    // and its box's floor with it: one click and a half is more than the
    // one-click walkers' step, within the two-click one.
    struct Case {
        uint16_t slant;
        int16_t trueFloor;
        std::vector<uint16_t> zones; // TR1: ground 1, ground 2, fly, the same flipped
    };
    const Case cases[] = {
        {0x0002, 256, std::vector<uint16_t>(12, 0)},
        {0x0003, 384, {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        NavLevel l(LevelVersionTr1);
        l.Room(0, 5, 3, 0, 0);
        l.image->FloorData = {0, 0x8002, c.slant};
        l.image->FloorDataCount = 3;
        l.At(0, 3, 1).FloorDataIndex = 1;
        BuildNavigation(*l.image);
        ASSERT_EQ(l.image->BoxCount, 2);
        EXPECT_EQ(l.image->BoxesTr1[1].TrueFloor, c.trueFloor);
        EXPECT_EQ(l.image->Zones, c.zones) << c.slant;
    }
}

TEST(Navigation, RefusesMoreBoxesThanTheGameCanName) {
    // A TR3 checkerboard of heights: one box per sector, 30 x 30 a room.
    NavLevel l(LevelVersionTr3);
    for (int r = 0; r < 3; ++r) {
        l.Room(r, 32, 32, r * 32 * 1024, 0);
        for (int x = 1; x < 31; ++x)
            for (int z = 1; z < 31; ++z)
                l.At(r, x, z).Floor = static_cast<int8_t>((x + z) % 2);
    }
    EXPECT_THROW(BuildNavigation(*l.image), IoError);
}

// The rules the checker holds real navigation data to.

TEST(NavigationCheck, BuiltNavigationKeepsEveryRule) {
    std::vector<NavLevel> levels;
    levels.push_back(Steps(LevelVersionTr1, 1));
    levels.push_back(Steps(LevelVersionTr2, 2));
    levels.push_back(Steps(LevelVersionTr3, 5));
    levels.push_back(TwoRooms(LevelVersionTr2, false));
    levels.push_back(TwoRooms(LevelVersionTr3, true));
    NavLevel door(LevelVersionTr1);
    door.Room(0, 5, 5, 0, 0);
    door.Item(57, 0, 2560, 2560, 0x4000);
    door.At(0, 1, 1).Floor = -1;
    BuildNavigation(*door.image);
    levels.push_back(std::move(door));
    for (const NavLevel& l : levels) {
        for (const LevelFault& f : CheckNavigationData(*l.image))
            ADD_FAILURE() << "version " << l.image->LevelVersion << ": " << FaultText(f);
    }
}

TEST(NavigationCheck, ReadsAListStartingAtWord2047InTr2) {
    // TR3 reads a list there as none; TR2 reads it as any other. Box 1's
    // list moved to word 2047, behind words no list starts at.
    NavLevel l = Steps(LevelVersionTr2, 2);
    ASSERT_EQ(l.image->Overlaps, (std::vector<uint16_t>{0x8001, 0x8000}));
    l.image->Overlaps.resize(2047, 0x8000);
    l.image->Overlaps.push_back(0x8000);
    l.image->OverlapCount = 2048;
    l.image->BoxesTr2[1].OverlapIndex = 2047;
    for (const LevelFault& f : CheckNavigationData(*l.image))
        ADD_FAILURE() << FaultText(f);
}

TEST(NavigationCheck, FindsWhatBreaksTheRules) {
    struct Case {
        const char* fault;
        void (*breakIt)(NavLevel&);
    };
    // Steps(TR2, 2): box 0 at floor 0 (x 1-2), box 1 two clicks up (x 3-4),
    // ground zone 1 parts them, the others join them.
    const Case cases[] = {
        {"which does not list it", [](NavLevel& l) { l.image->Overlaps[0] = 0x8000; }},
        {"lie within its step but in two zones", [](NavLevel& l) { l.image->Zones[2 + 1] = 1; }},
        {"with boxes it cannot reach", [](NavLevel& l) { l.image->Zones[1] = 0; }},
        {"is not its box 1's floor", [](NavLevel& l) { l.image->BoxesTr2[1].TrueFloor = -256; }},
        {"lies outside its box 0", [](NavLevel& l) { l.image->BoxesTr2[0].Xmax = 2; }},
        {"is walkable but names no box", [](NavLevel& l) { l.At(0, 2, 1).BoxIndex = 0xFFFF; }},
        {"which it does not touch", [](NavLevel& l) { l.image->BoxesTr2[1].Xmin = 4; }},
        {"which it meets only at a corner", [](NavLevel& l) {
             l.image->BoxesTr2[1].Zmin = 2; // x 3-4, z 2-3: box 0's corner
             l.image->BoxesTr2[1].Zmax = 3;
         }},
        {"more than the 32767", [](NavLevel& l) {
             l.image->BoxCount = 32768;
             l.image->BoxesTr2.resize(32768, l.image->BoxesTr2[0]);
         }},
    };
    for (const Case& c : cases) {
        NavLevel l = Steps(LevelVersionTr2, 2);
        ASSERT_TRUE(CheckNavigationData(*l.image).empty());
        c.breakIt(l);
        const std::vector<LevelFault> faults = CheckNavigationData(*l.image);
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const LevelFault& f) {
            return f.What.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.fault;
    }
    // TR3 reads bits 11-14 of an overlap word as part of the box number.
    NavLevel tr3 = Steps(LevelVersionTr3, 1);
    tr3.image->Overlaps[0] |= 0x0800;
    ASSERT_FALSE(CheckNavigationData(*tr3.image).empty());
    EXPECT_NE(CheckNavigationData(*tr3.image)[0].What.find("bits 11 to 14"), std::string::npos);
}

} // namespace
