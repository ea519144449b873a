#include "room_views.h"

#include "../../../images/tests/bmp_fixture.h"
#include "../../../images/zolgraph.h"
#include "../../../level/io_error.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace {

// A room whose sectors are all open at the given heights; Floor = Ceiling marks
// a wall.
std::unique_ptr<Room> MakeRoom(int sectorsX, int sectorsZ, int8_t floor = 0, int8_t ceiling = -12) {
    auto room = std::make_unique<Room>();
    room->Grid.SectorsX = static_cast<uint16_t>(sectorsX);
    room->Grid.SectorsZ = static_cast<uint16_t>(sectorsZ);
    for (int i = 0; i < sectorsX * sectorsZ; ++i) {
        room->Grid.Sectors[i] = LevelSector{0, 0xFFFF, 255, floor, 255, ceiling};
        room->RoomSectors[i].FloorShape = 1;
        room->RoomSectors[i].CeilingShape = 1;
        room->RoomSectors[i].LinkKind = 1;
    }
    return room;
}

LevelSector& SectorAt(Room& room, int x, int z) {
    return room.Grid.Sectors[(x - 1) * room.Grid.SectorsZ + (z - 1)];
}

uint8_t Pixel(const IndexedImage& image, int x, int y) {
    return image.Pixels[y * image.Width + x];
}

// Tiles of one value each, so every pixel of a section view tells which tile
// (if any) was combined into it: floor tile s holds s, ceiling tile s holds 0x20 + s.
struct MarkedTiles {
    RoomTiles Tiles{};
    MarkedTiles() {
        for (int s = 1; s <= ShapeCount; ++s) {
            CreateImage(Tiles.Floor[s], 16, 16);
            ClearImage(Tiles.Floor[s], static_cast<uint8_t>(s));
            CreateImage(Tiles.Ceiling[s], 16, 16);
            ClearImage(Tiles.Ceiling[s], static_cast<uint8_t>(0x20 + s));
        }
    }
    ~MarkedTiles() { FreeRoomTiles(Tiles); }
};

struct Views {
    RoomViews V{};
    uint8_t Palette[768] = {};
    explicit Views(const Room& room) {
        Palette[3] = 63;
        CreateRoomViews(room, Palette, V);
    }
    ~Views() { FreeRoomViews(V); }
};

} // namespace

TEST(RoomViews, ImageSizesFollowTheRoomAndEachViewOwnsAPaletteCopy) {
    struct Case {
        int x, z, topW, topH, lrW, bfW;
    } cases[] = {{10, 10, 202, 202, 162, 162}, {13, 26, 262, 522, 418, 210}, {0, 0, 2, 2, 2, 2}};
    for (const Case& c : cases) {
        auto room = MakeRoom(c.x, c.z);
        Views views(*room);
        EXPECT_EQ(views.V.Top.Width, uint32_t(c.topW));
        EXPECT_EQ(views.V.Top.Height, uint32_t(c.topH));
        EXPECT_EQ(views.V.LeftRight.Width, uint32_t(c.lrW));
        EXPECT_EQ(views.V.BackFront.Width, uint32_t(c.bfW));
        EXPECT_EQ(views.V.LeftRight.Height, 1026u);
        EXPECT_EQ(views.V.BackFront.Height, 1026u);
        EXPECT_EQ(views.V.Stamp.Width, 19u);
        EXPECT_EQ(views.V.Stamp.Height, 19u);
        ASSERT_NE(views.V.Top.Palette, nullptr);
        EXPECT_NE(views.V.Top.Palette, views.Palette);
        EXPECT_NE(views.V.Top.Palette, views.V.LeftRight.Palette);
        EXPECT_EQ(views.V.BackFront.Palette[3], 63);
    }
}

TEST(RoomViews, RecreatingTheViewsForAnotherRoomKeepsThemUsable) {
    auto small = MakeRoom(3, 3);
    auto large = MakeRoom(32, 32);
    Views views(*small);
    CreateRoomViews(*large, views.Palette, views.V); // the activation of the next opening
    EXPECT_EQ(views.V.Top.Width, 642u);
    DrawTopView(*large, views.V);
    EXPECT_EQ(Pixel(views.V.Top, 641, 641), ViewBackground);
}

TEST(RoomViews, TopViewShowsGridLinesWallsAndOpenSectors) {
    auto room = MakeRoom(13, 26);
    // A new room's border ring is walls: floor raised to the ceiling.
    for (int x = 1; x <= 13; ++x)
        for (int z = 1; z <= 26; ++z)
            if (x == 1 || z == 1 || x == 13 || z == 26)
                SectorAt(*room, x, z).Floor = SectorAt(*room, x, z).Ceiling;
    Views views(*room);
    DrawTopView(*room, views.V);
    const IndexedImage& top = views.V.Top;

    // Vertical lines: columns that are 253 on a row through open interior cells
    // and on the grid rows alike.
    const int rowInside = 1 + 20 * (26 - 13) + 10; // middle of a cell in row z = 13
    int vertical = 0;
    for (uint32_t x = 0; x < top.Width; ++x)
        if (Pixel(top, x, rowInside) == ViewLine)
            ++vertical;
    EXPECT_EQ(vertical, 14 + 19 * 2); // 14 lines plus the two wall cells' interiors
    int horizontal = 0;
    const int columnInside = 1 + 20 * 5 + 10; // x = 6, open
    for (uint32_t y = 0; y < top.Height; ++y)
        if (Pixel(top, columnInside, y) == ViewLine && y % 20 == 0)
            ++horizontal;
    EXPECT_EQ(horizontal, 27);

    // Cell interiors: x = 1 is the left column, z = 1 the bottom row.
    EXPECT_EQ(Pixel(top, 10, 10), ViewLine);        // (1, 26): wall
    EXPECT_EQ(Pixel(top, 30, 510), ViewLine);       // (2, 1): wall
    EXPECT_EQ(Pixel(top, 30, 30), ViewBackground);  // (2, 25): open
    EXPECT_EQ(Pixel(top, 261, 30), ViewBackground); // the last column stays background
    EXPECT_EQ(Pixel(top, 20, 30), ViewLine);        // grid lines between cells stay
}

TEST(RoomViews, SectionColumnsStackFloorAndCeilingTiles) {
    // Floor 0 is editor height 127: 31 solid tiles and the shape tile in row 32
    // (Y = 513); Ceiling -12 is height 139: 28 solid tiles from the top and the
    // shape tile at Y = 449.
    auto room = MakeRoom(10, 10, 0, -12);
    const int index = (3 - 1) * 10 + (4 - 1); // sector (3, 4)
    room->RoomSectors[index].FloorShape = 5;
    room->RoomSectors[index].CeilingShape = 7;
    MarkedTiles marked;
    Views views(*room);
    DrawSectionViews(*room, marked.Tiles, 3, 4, views.V);

    // Back/front view, row z = 4: sector x = 3 is the column at X = 1 + 32.
    const IndexedImage& bf = views.V.BackFront;
    const int x = 33 + 4;
    EXPECT_EQ(Pixel(bf, x, 1025 - 16 + 4), ViewBackground ^ 1); // lowest solid tile
    EXPECT_EQ(Pixel(bf, x, 529 + 4), ViewBackground ^ 1);       // 31st solid tile
    EXPECT_EQ(Pixel(bf, x, 513 + 4), ViewBackground ^ 5);       // floor shape tile
    EXPECT_EQ(Pixel(bf, x, 500), ViewBackground);               // the open space
    EXPECT_EQ(Pixel(bf, x, 465 + 4), ViewBackground);
    EXPECT_EQ(Pixel(bf, x, 449 + 4), ViewBackground ^ (0x20 + 7)); // ceiling shape tile
    EXPECT_EQ(Pixel(bf, x, 433 + 4), ViewBackground ^ 0x21);       // 28th solid tile
    EXPECT_EQ(Pixel(bf, x, 1 + 4), ViewBackground ^ 0x21);
    EXPECT_EQ(Pixel(bf, x, 528), ViewLine ^ 5);                 // a grid line under the shape tile
    EXPECT_EQ(Pixel(bf, x, 512), ViewLine);                     // and the one above it
    EXPECT_EQ(Pixel(bf, 37 - 16, 513 + 4), ViewBackground ^ 1); // x = 2 has the solid shape 1

    // Left/right view, column x = 3: z = 4 is the column at X = 16 * (10 - 4).
    const IndexedImage& lr = views.V.LeftRight;
    EXPECT_EQ(Pixel(lr, 96 + 4, 513 + 4), ViewBackground ^ 5);
    EXPECT_EQ(Pixel(lr, 96 + 4, 449 + 4), ViewBackground ^ (0x20 + 7));
    EXPECT_EQ(Pixel(lr, 144 + 4, 513 + 4), ViewBackground ^ 1); // z = 1 at the right
}

TEST(RoomViews, LinkedSectorsShowTheirShapeTileOred) {
    struct Case {
        uint8_t below, above;
        int32_t kind;
        bool floorOr, ceilingOr;
    } cases[] = {
        {255, 255, 1, false, false}, {2, 255, 1, true, false}, {255, 4, 1, false, true},
        {255, 4, 2, true, false},    {3, 4, 0, true, false},
    };
    for (const Case& c : cases) {
        auto room = MakeRoom(3, 3, 0, -12);
        SectorAt(*room, 1, 1).RoomBelow = c.below;
        SectorAt(*room, 1, 1).RoomAbove = c.above;
        room->RoomSectors[0].LinkKind = c.kind;
        MarkedTiles marked;
        Views views(*room);
        DrawSectionViews(*room, marked.Tiles, 1, 1, views.V);
        const uint8_t floor = Pixel(views.V.BackFront, 5, 517);
        const uint8_t ceiling = Pixel(views.V.BackFront, 5, 453);
        EXPECT_EQ(floor, c.floorOr ? (ViewBackground | 1) : (ViewBackground ^ 1));
        EXPECT_EQ(ceiling, c.ceilingOr ? (ViewBackground | 0x21) : (ViewBackground ^ 0x21));
    }
}

TEST(RoomViews, ExtremeHeightsAndOddShapesStayInsideTheImage) {
    // Floor -128 is editor height 255 (63 solid tiles, the shape tile in the top
    // row); Ceiling 127 is height 0; a shape outside 1..16 draws no shape tile.
    auto room = MakeRoom(3, 3, -128, 127);
    room->RoomSectors[0].FloorShape = 0;
    room->RoomSectors[1].FloorShape = 200;
    MarkedTiles marked;
    Views views(*room);
    DrawSectionViews(*room, marked.Tiles, 1, 1, views.V);
    EXPECT_EQ(Pixel(views.V.BackFront, 5 + 16, 1 + 4), ViewBackground ^ 1 ^ 0x21);
    // Slices outside the grid draw only the grid.
    DrawSectionViews(*room, marked.Tiles, 0, 4, views.V);
    EXPECT_EQ(Pixel(views.V.BackFront, 5, 517), ViewBackground);
    EXPECT_EQ(Pixel(views.V.LeftRight, 5, 517), ViewBackground);
}

TEST(RoomViews, PortalViewsArePaintedAtTheirAnchors) {
    struct Case {
        PortalView portal;
        PortalRect expected;
    } cases[] = {
        {{4, 2, 3, 1, 6, 5}, {81, 81, 20, 59}},    // east wall, 3 wide
        {{6, 2, 2, 3, 10, 1}, {1, 1, 39, 60}},     // floor, 2 x 3 from the top row
        {{1, 2, 2, 9, 1, 1}, {1, 181, 39, 20}},    // north wall: one cell deep
        {{9, 2, 1, 1, 1, 10}, {181, 181, 19, 20}}, // any side above 6 counts as a hatch
    };
    for (const Case& c : cases) {
        auto room = MakeRoom(10, 10);
        room->PortalCount = 1;
        room->Portals[0] = c.portal;
        Views views(*room);
        DrawTopView(*room, views.V);
        DrawPortalViews(*room, views.V);
        int minX = 1000, minY = 1000, maxX = -1, maxY = -1, count = 0;
        for (int y = 0; y < 202; ++y)
            for (int x = 0; x < 202; ++x)
                if (Pixel(views.V.Top, x, y) == ViewPortal) {
                    minX = std::min(minX, x);
                    minY = std::min(minY, y);
                    maxX = std::max(maxX, x);
                    maxY = std::max(maxY, y);
                    ++count;
                }
        const PortalRect& e = c.expected;
        EXPECT_EQ(minX, e.X);
        EXPECT_EQ(minY, e.Y);
        EXPECT_EQ(maxX - minX + 1, std::min(e.Width, 202 - e.X));
        EXPECT_EQ(maxY - minY + 1, std::min(e.Height, 202 - e.Y));
        EXPECT_EQ(count, (maxX - minX + 1) * (maxY - minY + 1));
    }
}

TEST(RoomViews, PortalViewsBeyondTheImageOrTheSlotsAreClipped) {
    auto room = MakeRoom(10, 10);
    room->PortalCount = 25; // more than the slots: only 20 are read
    for (PortalView& portal : room->Portals)
        portal = PortalView{5, 1, 65535, -7, -3, 9}; // wholly below the picture
    // A ceiling hatch 5 x 2 from (9, 10) reaches past the right edge: only
    // the 41 x 40 pixels from (161, 1) inside the picture are painted.
    room->Portals[19] = PortalView{5, 1, 5, 2, 10, 9};
    Views views(*room);
    DrawTopView(*room, views.V);
    DrawPortalViews(*room, views.V);
    int painted = 0;
    for (uint32_t y = 0; y < views.V.Top.Height; ++y)
        for (uint32_t x = 0; x < views.V.Top.Width; ++x)
            if (Pixel(views.V.Top, x, y) == ViewPortal) {
                ++painted;
                EXPECT_TRUE(x >= 161 && y >= 1 && y <= 40) << x << "," << y;
            }
    EXPECT_EQ(painted, 41 * 40);
    EXPECT_EQ(Pixel(views.V.Top, 0, 0), ViewLine);
    room->PortalCount = -1;
    DrawTopView(*room, views.V);
    DrawPortalViews(*room, views.V);
    for (uint32_t i = 0; i < views.V.Top.Width * views.V.Top.Height; ++i)
        ASSERT_NE(views.V.Top.Pixels[i], ViewPortal);
}

TEST(RoomTiles, TheStripsHoldTheSolidBlockAndTheShapeProfiles) {
    // The strips the build draws into the program folder.
    RoomTiles tiles{};
    LoadRoomTiles("shapes1.bmp", "shapes2.bmp", tiles);
    ASSERT_TRUE(RoomTilesLoaded(tiles));
    auto filled = [](const IndexedImage& tile, int x, int y) { return Pixel(tile, x, y) != 0; };
    auto filledCount = [&](const IndexedImage& tile) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                n += filled(tile, x, y);
        return n;
    };
    // Solid blocks, then the flat steps 3/4, 1/2, 1/4 from the bottom (floor)
    // or from the top (ceiling).
    EXPECT_EQ(filledCount(tiles.Floor[1]), 256);
    EXPECT_EQ(filledCount(tiles.Ceiling[1]), 256);
    EXPECT_EQ(filledCount(tiles.Floor[2]), 192);
    EXPECT_EQ(filledCount(tiles.Floor[3]), 128);
    EXPECT_EQ(filledCount(tiles.Floor[4]), 64);
    EXPECT_TRUE(filled(tiles.Floor[4], 8, 15));
    EXPECT_FALSE(filled(tiles.Floor[4], 8, 0));
    EXPECT_TRUE(filled(tiles.Ceiling[4], 8, 0));
    EXPECT_FALSE(filled(tiles.Ceiling[4], 8, 15));
    // Every picture differs from the others of its strip.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b) {
            EXPECT_NE(0, std::memcmp(tiles.Floor[a].Pixels, tiles.Floor[b].Pixels, 256)) << a << b;
            EXPECT_NE(0, std::memcmp(tiles.Ceiling[a].Pixels, tiles.Ceiling[b].Pixels, 256));
        }
    // Shape 9 slopes from full height in the south (right) to nothing in the
    // north (left); shape 10 the other way.
    EXPECT_TRUE(filled(tiles.Floor[9], 15, 1));
    EXPECT_FALSE(filled(tiles.Floor[9], 0, 1));
    EXPECT_TRUE(filled(tiles.Floor[10], 0, 1));
    // The back/front slopes reuse the left/right pictures.
    for (int s = 11; s <= 16; ++s) {
        EXPECT_EQ(0, std::memcmp(tiles.Floor[s].Pixels, tiles.Floor[s - 6].Pixels, 256));
        EXPECT_EQ(0, std::memcmp(tiles.Ceiling[s].Pixels, tiles.Ceiling[s - 6].Pixels, 256));
    }
    FreeRoomTiles(tiles);
    EXPECT_FALSE(RoomTilesLoaded(tiles));
}

TEST(RoomTiles, AMissingStripIsReportedAndLeavesItsTilesReleased) {
    RoomTiles tiles{};
    EXPECT_THROW(LoadRoomTiles("shapes1.bmp", "no-such-strip.bmp", tiles), IoError);
    EXPECT_FALSE(RoomTilesLoaded(tiles));
    EXPECT_FALSE(ImageIsValid(tiles.Ceiling[1]));
    FreeRoomTiles(tiles);
}

using RoomTileStrips = ModelTest;

TEST_F(RoomTileStrips, TilesAreCutTopDownForTheFloorAndBottomUpForTheCeiling) {
    // A hand-built strip 20 pixels wide whose every pixel holds its picture
    // row (0 at the top); the columns beyond the tile's 16 hold 255.
    BmpFixture strip(20, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 20; ++x)
            strip.Rows[y][x] = static_cast<uint8_t>(x < 16 ? y : 255);
    strip.Save(PathIn("floor.bmp"));
    strip.Save(PathIn("ceiling.bmp"));

    RoomTiles tiles{};
    LoadRoomTiles(PathIn("floor.bmp"), PathIn("ceiling.bmp"), tiles);
    ASSERT_TRUE(RoomTilesLoaded(tiles));
    for (int s = 1; s <= ShapeCount; ++s) {
        // Shapes 11..16 show the pictures of 5..10.
        const int picture = s <= 10 ? s : s - 6;
        for (const IndexedImage* tile : {&tiles.Floor[s], &tiles.Ceiling[s]}) {
            ASSERT_EQ(tile->Width, 16u);
            ASSERT_EQ(tile->Height, 16u);
        }
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(Pixel(tiles.Floor[s], x, y), 16 * (picture - 1) + y) << s;
                ASSERT_EQ(Pixel(tiles.Ceiling[s], x, y), 16 * (10 - picture) + y) << s;
            }
    }
    FreeRoomTiles(tiles);

    // A strip one tile short is refused.
    BmpFixture(16, 144).Save(PathIn("short.bmp"));
    EXPECT_THROW(LoadRoomTiles(PathIn("floor.bmp"), PathIn("short.bmp"), tiles), IoError);
    EXPECT_FALSE(ImageIsValid(tiles.Ceiling[1]));
    FreeRoomTiles(tiles);
}
