#include "builder/build_driver.h"

#include "builder/floor_dat.h"
#include "editor/model/items_project.h"
#include "editor/model/room_operations.h"
#include "editor/model/windows1250.h"
#include "items_fixture.h"
#include "level/file_io.h"
#include "level/level_check.h"
#include "level/level_io.h"
#include "level/short_string.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"
#include "recording_services.h"
#include "room_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// A fresh walled room of sx x sz sectors, every face textured, placed at a
// map position.
void MakeRoom(Room& room, int sx, int sz, int mapX, int mapZ) {
    MakeWalledRoom(room, sx, sz);
    room.MapX = mapX;
    room.MapZ = mapZ;
}

TEST(BuildDriver, PlacesTheRoomAsTheMapAndDialogSay) {
    struct Case {
        int mapX, mapZ, sectorsZ;
        int32_t x, z;
    };
    const Case cases[] = {
        {15, 0, 10, 1024, 86 * 1024},   // (970 - 0 - 102) div 10
        {-15, 0, 10, -1024, 86 * 1024}, // division truncates toward zero
        {0, 860, 10, 0, 0},             // bottom edge on the map's last row
        {0, 850, 10, 0, 1024},
        {0, 980, 3, 0, -4 * 1024}, // (970 - 980 - 32) div 10 = -4
    };
    for (const Case& c : cases) {
        auto image = NewLevelImage();
        image->LevelVersion = LevelVersionTr1;
        image->Rooms.resize(1);
        image->Rooms[0].DataWords = 77;
        image->Rooms[0].Ambient[0] = 0x5A;
        image->Rooms[0].Tr3Extra[1] = 9;
        auto room = std::make_unique<Room>();
        MakeRoom(*room, 4, c.sectorsZ, c.mapX, c.mapZ);
        room->DefaultCeiling = 139;
        room->ItemLight = 0x1214;
        room->Water = 1;
        room->Sky = 1;
        PlaceRoom(*image, *room, 1);
        const LevelRoom& level = image->Rooms[0];
        EXPECT_EQ(level.X, c.x) << c.mapX;
        EXPECT_EQ(level.Z, c.z) << c.mapZ;
        EXPECT_EQ(level.YBottom, 0);
        EXPECT_EQ(level.YTop, -3072);
        EXPECT_EQ(level.Ambient[0], 0x5A);
        EXPECT_EQ(level.Ambient[1], 0x14);
        EXPECT_EQ(level.RoomFlags[0], 0x09);
        EXPECT_EQ(level.RoomFlags[1], 0);
        EXPECT_EQ(level.AlternateRoom, -1);
        EXPECT_EQ(level.DataWords, 77u);
        EXPECT_EQ(level.Tr3Extra[1], 9);
        EXPECT_EQ(std::memcmp(&level.Grid, &room->Grid, sizeof(SectorGrid)), 0);
        EXPECT_GT(level.RectangleCount, 0);
    }
}

TEST(BuildDriver, RoomFlagsCombine) {
    auto image = NewLevelImage();
    auto room = std::make_unique<Room>();
    MakeRoom(*room, 3, 3, 0, 0);
    room->WindRain = 1;
    room->Swamp = 1;
    PlaceRoom(*image, *room, 1);
    EXPECT_EQ(image->Rooms[0].RoomFlags[0], 0xA0);
}

TEST(BuildDriver, RefusesAMapPositionBeyondTheLevelsCoordinates) {
    // The room's corner, its far edge and the start item must fit 32 bits.
    struct Case {
        int32_t mapX, mapZ;
        bool fits;
        int32_t x, z; // when it fits
    };
    // A 4 x 4 room: Z = ((970 - MapZ - 42) div 10) * 1024. The last corner
    // that fits is 2097118 * 1024, leaving room for 33 sectors.
    const Case cases[] = {
        {20971189, 0, true, 2147448832, 92 * 1024},
        {20971190, 0, false, 0, 0},
        {-20971529, 0, true, INT32_MIN, 92 * 1024}, // div 10 truncates toward zero
        {-20971530, 0, false, 0, 0},
        {INT32_MAX, 0, false, 0, 0},
        {INT32_MIN, 0, false, 0, 0},
        {0, -20970261, true, 0, 2147448832},
        {0, -20970262, false, 0, 0},
        {0, INT32_MIN, false, 0, 0},
        {0, INT32_MAX, false, 0, 0},
    };
    for (const Case& c : cases) {
        auto image = NewLevelImage();
        auto room = std::make_unique<Room>();
        MakeRoom(*room, 4, 4, c.mapX, c.mapZ);
        if (c.fits) {
            EXPECT_NO_THROW(PlaceRoom(*image, *room, 2)) << c.mapX << " " << c.mapZ;
            EXPECT_EQ(image->Rooms[1].X, c.x);
            EXPECT_EQ(image->Rooms[1].Z, c.z);
            continue;
        }
        try {
            PlaceRoom(*image, *room, 2);
            ADD_FAILURE() << "no error for " << c.mapX << " " << c.mapZ;
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), "Room 2: its map position " + std::to_string(c.mapX) +
                                                 ", " + std::to_string(c.mapZ) +
                                                 " leaves the level's coordinate range");
        }
    }
}

TEST(BuildDriver, ConvertsPortalViewsSideBySide) {
    // Anchor (x 2, z 5) in a room whose floor there is -2 and ceiling -14:
    // X0 = 1024, Zn = 5120, F = -512, C = -3584, W = 2048, H = 3072.
    struct Case {
        uint8_t side;
        int16_t normal[3];
        int16_t corners[4][3];
    };
    const Case cases[] = {
        {1,
         {0, 0, -1},
         {{1024, -512, 4096}, {1024, -3584, 4096}, {3072, -3584, 4096}, {3072, -512, 4096}}},
        {2,
         {0, 0, 1},
         {{3072, -512, 5120}, {3072, -3584, 5120}, {1024, -3584, 5120}, {1024, -512, 5120}}},
        {3,
         {1, 0, 0},
         {{2048, -512, 3072}, {2048, -3584, 3072}, {2048, -3584, 5120}, {2048, -512, 5120}}},
        {4,
         {-1, 0, 0},
         {{1024, -512, 5120}, {1024, -3584, 5120}, {1024, -3584, 3072}, {1024, -512, 3072}}},
        {5,
         {0, 1, 0},
         {{1024, -3584, 5120}, {1024, -3584, 2048}, {3072, -3584, 2048}, {3072, -3584, 5120}}},
        {6,
         {0, -1, 0},
         {{1024, -512, 2048}, {1024, -512, 5120}, {3072, -512, 5120}, {3072, -512, 2048}}},
    };
    auto room = std::make_unique<Room>();
    MakeRoom(*room, 6, 8, 0, 0);
    room->Grid.Sectors[1 * 8 + 4].Floor = -2;
    room->Grid.Sectors[1 * 8 + 4].Ceiling = -14;
    room->PortalCount = 7;
    for (int p = 0; p < 6; ++p)
        room->Portals[p] = PortalView{cases[p].side, uint16_t(3 + p), 2, 3, 5, 2};
    room->Portals[6] = PortalView{9, 2, 1, 1, 2, 2};
    auto level = std::make_unique<LevelRoom>();
    level->Grid = room->Grid;
    level->Portals.resize(7); // what the base level's room held
    std::memset(level->Portals[6].Corners, 0x11, sizeof level->Portals[6].Corners);
    ConvertPortalViews(*level, *room, 1);

    ASSERT_EQ(level->PortalCount, 7);
    for (int p = 0; p < 6; ++p) {
        const RoomPortal& portal = level->Portals[p];
        EXPECT_EQ(portal.AdjoiningRoom, 2 + p);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(portal.Normal[k], cases[p].normal[k]) << "side " << int(cases[p].side);
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(portal.Corners[c][k], cases[p].corners[c][k])
                    << "side " << int(cases[p].side) << " corner " << c << " axis " << k;
    }
    // An unknown side: its room and a zero normal, nothing else.
    EXPECT_EQ(level->Portals[6].AdjoiningRoom, 1);
    EXPECT_EQ(
        level->Portals[6].Normal[0] | level->Portals[6].Normal[1] | level->Portals[6].Normal[2], 0);
    EXPECT_EQ(level->Portals[6].Corners[0][0], 0x1111);
}

TEST(BuildDriver, RefusesPortalsBeyondTheCoordinateRangeOrTheTable) {
    auto room = std::make_unique<Room>();
    MakeRoom(*room, 4, 4, 0, 0);
    auto level = std::make_unique<LevelRoom>();
    level->Grid = room->Grid;
    room->PortalCount = 1;
    room->Portals[0] = PortalView{1, 2, 1, 32, 1, 2}; // 32 sectors above a floor at -3072
    try {
        ConvertPortalViews(*level, *room, 3);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Room 3: portal 1 leaves the coordinate range -32768 to 32767");
    }
    room->PortalCount = 21;
    EXPECT_THROW(ConvertPortalViews(*level, *room, 3), IoError);
}

TEST(BuildDriver, StartItemKeepsTheBaseItemsAngleLowByteAndFlags) {
    auto image = NewLevelImage();
    image->ItemCount = 40;
    image->RoomCount = 3;
    FitTablesToCounts(*image);
    image->ItemsTr1[0] = ItemTr1{5, 9, 1, 2, 3, 0x3456, 0x0102, 0x3E00};
    image->Rooms[2].X = 4096;
    image->Rooms[2].Z = -2048;
    PlaceStartItem(*image, 3);
    EXPECT_EQ(image->ItemCount, 1);
    uint8_t bytes[22];
    std::memcpy(bytes, &image->ItemsTr1[0], 22);
    // A room without an inner sector: the player stands at its floor.
    const uint8_t expected[22] = {0, 0, 2,    0,    0x00, 0x16, 0, 0,    0x00, 0x00, 0,
                                  0, 0, 0xFE, 0xFF, 0xFF, 0x56, 0, 0xFF, 0xFF, 0x00, 0x3E};
    EXPECT_EQ(std::memcmp(bytes, expected, 22), 0);
}

TEST(BuildDriver, StartItemStandsOnItsSectorsFloorSlopeIncluded) {
    // The first inner sector of a 3 x 3 room at floor -4 (1024 units up),
    // without and with a floor slant of x 2, z -1: at the sector's middle
    // (512, 512) the game's height is -1024 - ((2 * (512 - 1023)) >> 2)
    // - ((-1 * 512) >> 2) = -1024 + 256 + 128.
    struct Case {
        uint16_t floorDataIndex;
        int32_t y;
    };
    for (const Case c : {Case{0, -1024}, Case{1, -640}, Case{3, -640}}) {
        auto image = NewLevelImage();
        image->LevelVersion = LevelVersionTr1;
        image->RoomCount = 1;
        GrowTable(image->Rooms, 1);
        LevelRoom& room = image->Rooms[0];
        room.X = 2048;
        room.Z = 4096;
        room.Grid.SectorsX = room.Grid.SectorsZ = 3;
        room.Grid.Sectors[4] = LevelSector{c.floorDataIndex, 0xFFFF, 255, -4, 255, -20};
        // A lone floor slant, and a ceiling slant before one.
        const uint16_t words[] = {0, 0x8002, 0xFF02, 0x0003, 0x0101, 0x8002, 0xFF02};
        GrowTable(image->FloorData, 7);
        for (std::size_t i = 0; i < 7; ++i)
            image->FloorData[i] = words[i];
        image->FloorDataCount = 7;
        PlaceStartItem(*image, 1);
        EXPECT_EQ(image->ItemsTr1[0].Y, c.y) << c.floorDataIndex;
        EXPECT_EQ(image->ItemsTr1[0].X, 2048 + 1536);
        EXPECT_EQ(image->ItemsTr1[0].Z, 4096 + 1536);
    }
}

// The editor's services, a base level of the version, floor.dat beside the
// "program", and a project of two rooms made the way the editor makes them.
struct BuildFixture : RecordingEditor {
    std::string folder;

    explicit BuildFixture(int32_t version = LevelVersionTr2,
                          const std::string& baseName = "base.tr2") {
        project->CurrentRoom = 1;
        folder = FixtureFolder() + "/build-" + std::to_string(version);
        std::filesystem::create_directories(folder);
        state.ProgramDir = folder + "/";
        const std::vector<uint16_t> words = FloorDatWords();
        WriteFileAtomically(folder + "/floor.dat", words.data(), words.size() * 2);

        FixtureLevel base = MakeValidFixtureLevel(version);
        base.Items[0].Angle = 0x4020;
        base.Items[0].Flags = 0x3E00;
        const std::string basePath = folder + "/" + baseName;
        const std::vector<uint8_t> bytes = LevelFileBytes(base);
        WriteFileAtomically(basePath, bytes);

        for (int i = 0; i < 10; ++i)
            ui.RoomValues.Textures[i] = 1;
        ui.RoomValues.Length = 6;
        ui.RoomValues.Width = 5;
        NewRoom(editor);
        ui.RoomValues.Water = true;
        NewRoom(editor);
        project->CurrentRoom = 1;

        ui.BuildTexts[0] = "A level";
        ui.BuildTexts[1] = "built by the tests";
        ui.BuildTexts[2] = basePath;
        ui.BuildTexts[3] = folder + "/out" + (version <= LevelVersionTr1Gold ? ".phd" : ".tr2");
        std::filesystem::remove(Output());
    }
    ~BuildFixture() { ClearProject(editor); }
    std::string Output() const { return ui.BuildTexts[3]; }
    std::vector<int> Progress() const {
        std::vector<int> values;
        for (const std::string& call : ui.Calls)
            if (call.rfind("SetProgress ", 0) == 0)
                values.push_back(std::stoi(call.substr(12)));
        return values;
    }
};

TEST(BuildDriver, BuildsALevelThatLoadsBack) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr2, LevelVersionTr3}) {
        BuildFixture f(version, version == LevelVersionTr1 ? "base.phd" : "base.tr2");
        // Room 2 one sector further south, so that it overlaps room 1's
        // north border row, and a wall link there to room 2.
        f.project->Rooms[1].MapZ += 10;
        f.project->Rooms[0].RoomSectors[2 * 6 + 5].LinkKind = 2;
        f.project->Rooms[0].Grid.Sectors[2 * 6 + 5].RoomAbove = 1;
        ASSERT_TRUE(MakeLevel(f.editor)) << ::testing::PrintToString(f.ui.Messages);
        EXPECT_TRUE(f.ui.Messages.empty());
        EXPECT_EQ(f.Progress(), (std::vector<int>{10, 50, 90, 100, 0}));

        auto level = NewLevelImage();
        ASSERT_EQ(LoadLevel(*level, f.Output()), 0);
        EXPECT_EQ(level->LevelVersion, version);
        ASSERT_EQ(level->RoomCount, 2);
        // The second room stands north of the first, five sectors up.
        EXPECT_EQ(level->Rooms[1].X, 0);
        EXPECT_EQ(level->Rooms[1].Z, 5 * 1024);
        EXPECT_GT(level->Rooms[0].VertexCount, 0);
        EXPECT_GT(level->Rooms[0].RectangleCount, 0);
        EXPECT_EQ(level->Rooms[0].Grid.SectorsX, 5);
        EXPECT_EQ(level->Rooms[0].Grid.Sectors[2 * 6 + 5].RoomAbove, 255);
        // floor.dat, the side portal and the closing zero, counted in word 0.
        EXPECT_EQ(level->FloorDataCount, int32_t(FloorDatWordCount + 3));
        EXPECT_EQ(level->FloorData[0], FloorDatWordCount + 3);
        EXPECT_EQ(level->FloorData[FloorDatWordCount], 0x8001);
        EXPECT_EQ(level->FloorData[FloorDatWordCount + 1], 1);
        EXPECT_EQ(level->BoxCount, 2); // one floor height in each room
        EXPECT_EQ(level->CameraCount, 0);
        ASSERT_EQ(level->ItemCount, 1);
        const ItemTr1& start = level->ItemsTr1[0];
        EXPECT_EQ(start.Type, 0);
        EXPECT_EQ(start.Room, 0);
        EXPECT_EQ(start.X, level->Rooms[0].X + 1536);
        // On the flat floor of the first inner sector.
        EXPECT_EQ(start.Y, level->Rooms[0].Grid.Sectors[level->Rooms[0].Grid.SectorsZ + 1].Floor * 256);
        EXPECT_EQ(start.Angle, 0x0020);
        EXPECT_EQ(start.Flags, 0x3E00);
        EXPECT_EQ(ToStdString(f.project->Description), "A level");
        EXPECT_EQ(ToStdString(f.project->OutputPath), f.Output());
        if (version == LevelVersionTr1)
            continue;

        // The TR2-form tables the file carries come from the finished TR1
        // forms: the start item, the boxes and the rooms' meshes and flags.
        const ItemTr2& start2 = level->ItemsTr2[0];
        EXPECT_EQ(start2.Type, 0);
        EXPECT_EQ(start2.Room, 0);
        EXPECT_EQ(start2.X, level->Rooms[0].X + 1536);
        EXPECT_EQ(start2.Z, level->Rooms[0].Z + 1536);
        EXPECT_EQ(start2.Y, start.Y);
        EXPECT_EQ(start2.Intensity, -1);
        EXPECT_EQ(start2.Flags, 0x3E00);
        for (int r = 0; r < 2; ++r) {
            const LevelRoom& room = level->Rooms[r];
            const BoxTr2& box = level->BoxesTr2[r];
            EXPECT_EQ(box.Xmin, room.X / 1024) << r;
            EXPECT_EQ(box.Xmax, room.X / 1024 + room.Grid.SectorsX) << r;
            EXPECT_EQ(box.Zmin, room.Z / 1024) << r;
            EXPECT_EQ(box.Zmax, room.Z / 1024 + room.Grid.SectorsZ) << r;
            const LevelSector& inner = room.Grid.Sectors[room.Grid.SectorsZ + 1];
            EXPECT_EQ(box.TrueFloor, inner.Floor * 256) << r;
            EXPECT_EQ(box.OverlapIndex, 0) << r;
            EXPECT_EQ(inner.BoxIndex, version == LevelVersionTr3 ? r << 4 : r) << r;
            EXPECT_EQ(room.LightWord1, version == LevelVersionTr3 ? 0 : -1) << r;
            if (version == LevelVersionTr2) {
                EXPECT_EQ(room.LightWord2, 3) << r;
            }
            const VertexTr2& v = room.VerticesTr2[room.VertexCount - 1];
            if (version == LevelVersionTr3) {
                const int c = 31 - (uint16_t(v.Light) >> 8);
                EXPECT_EQ(v.Colour, (c << 10) | (c << 5) | c) << r;
                EXPECT_EQ(v.Attributes, r == 1 ? 0x2000 : 0x0010) << r; // room 2 has water
            } else {
                EXPECT_EQ(v.Attributes, 0) << r;
            }
        }
        EXPECT_EQ(level->Overlaps[0], 0);
        EXPECT_EQ(level->Overlaps[1], 0x8001);
    }
}

// Room 2 dragged away on the map after room 1's wall link and portal view
// to it were made: the doorway is torn, and the build stops naming both
// rooms. Before the drag the same doorway builds.
TEST(BuildDriver, RefusesADoorwayTornByAMapDrag) {
    BuildFixture f(LevelVersionTr2);
    f.project->Rooms[1].MapZ += 10; // room 2 overlaps room 1's north border row
    f.project->Rooms[0].RoomSectors[2 * 6 + 5].LinkKind = 2;
    f.project->Rooms[0].Grid.Sectors[2 * 6 + 5].RoomAbove = 1;
    f.project->Rooms[0].PortalCount = 1; // the opening on row 6's south edge
    f.project->Rooms[0].Portals[0] = PortalView{1, 2, 1, 2, 6, 3};
    ASSERT_TRUE(MakeLevel(f.editor)) << ::testing::PrintToString(f.ui.Messages);
    std::filesystem::remove(f.Output());

    f.project->Rooms[1].MapX += 100; // ten sectors east, beside no border of room 1
    EXPECT_FALSE(MakeLevel(f.editor));
    EXPECT_FALSE(std::filesystem::exists(f.Output()));
    ASSERT_FALSE(f.ui.Messages.empty());
    const std::string& message = f.ui.Messages.back();
    for (const char* says :
         {"Project: room 1, portal 0: portal from room 1 to room 2 leads outside room 2",
          "Project: room 1, sector 18 (x 3, z 6): wall link from room 1 to room 2 leads outside "
          "room 2"})
        EXPECT_NE(message.find(says), std::string::npos) << message;
}

// What the project's rooms cannot be built into is said after the project
// file's name; a project in no file has none to give.
TEST(BuildDriver, ARoomsFaultNamesTheProjectFile) {
    BuildFixture f;
    f.state.ProjectPath = f.folder + "/named.vdl";
    f.project->Rooms[0].PortalCount = 22;
    EXPECT_FALSE(MakeLevel(f.editor));
    ASSERT_EQ(f.ui.Messages.size(), 1u);
    EXPECT_EQ(f.ui.Messages[0],
              "Project file " + f.folder + "/named.vdl: room 1: 22 portals, more than 20");
    EXPECT_FALSE(std::filesystem::exists(f.Output()));
    EXPECT_FALSE(std::filesystem::exists(f.folder + "/named.vdl"));
}

TEST(BuildDriver, AProjectWithoutRoomsIsRefused) {
    // The start item would stand in a room the level does not have.
    BuildFixture f;
    ClearProject(f.editor);
    EXPECT_FALSE(MakeLevel(f.editor));
    ASSERT_EQ(f.ui.Messages.size(), 1u);
    EXPECT_NE(f.ui.Messages[0].find("Project: item 0: is in room 1, the level has no rooms"),
              std::string::npos)
        << f.ui.Messages[0];
    EXPECT_FALSE(std::filesystem::exists(f.Output()));
}

// Inputs that would break the level stop the build before anything is
// written, naming the input, the room and the place.
TEST(BuildDriver, RefusesInputsThatWouldBreakTheLevel) {
    const int32_t version = LevelVersionTr2;
    const FixtureRecordSizes size = RecordSizesOf(version);
    // A mesh file whose only rectangle names vertices 1999 and 60000 of four.
    FixtureBytes mesh = MeshFileStart(uint8_t(version));
    mesh.U16(1).U16(4).Records(4, size.Vertex, 1);
    mesh.U16(1).U16(0).U16(1999).U16(2).U16(60000).U16(1).U16(0);
    // Items files: one whose link points 30000 words past the added floor
    // data, one with an item in room 500.
    const auto items = [&](int16_t room, bool link) {
        return link ? OneItemFile(version, room, 1536, 1536, 1, 5, 30000)
                    : OneItemFile(version, room, 1536, 1536);
    };
    struct Case {
        const char* name;
        int field; // 5 items, 6 mesh
        std::vector<uint8_t> bytes;
        std::string says; // after the file's path
    };
    const Case cases[] = {
        {"mesh faces beyond the vertices", 6, mesh.Bytes,
         ": room 1, rectangle 0: names vertex 1999, the room has 4 vertices"},
        {"a link beyond the floor data", 5, items(0, true),
         ": link entry 1 (room 1, sector 5) points at word 30000 of the added floor data, which "
         "has 0 words"},
        {"an item in room 500", 5, items(500, false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildFixture f(version);
        const std::string path = f.folder + (c.field == 6 ? "/bad.msh" : "/bad.itm");
        WriteFileAtomically(path, c.bytes);
        f.ui.BuildTexts[c.field - 1] = path;
        EXPECT_FALSE(MakeLevel(f.editor));
        EXPECT_FALSE(std::filesystem::exists(f.Output()));
        ASSERT_FALSE(f.ui.Messages.empty());
        const std::string& message = f.ui.Messages.back();
        EXPECT_NE(message.find(path + c.says), std::string::npos) << message;
        EXPECT_EQ(ToStdString(f.project->OutputPath), "") << "the header stays as it was";
    }
}

// An items file saved before a room was deleted: what names the lost room is
// skipped with one line each in one message, and the build goes on.
TEST(BuildDriver, MergesWhatOfAnItemsFileStillFits) {
    BuildFixture f(LevelVersionTr2);
    FixtureBytes b = ItemsFileStart();
    const auto item = [&](int16_t room) {
        b.U16(0).U16(uint16_t(room)).I32(f.project->Rooms[0].MapX / 10 * 1024 + 1536).I32(0);
        b.I32(0).U16(0).U16(0).U16(0).U16(0);
    };
    b.I32(2);
    item(2); // the third room, deleted since
    item(0);
    b.U16(2).U16(0x8002).U16(0).I32(0).U16(0); // a floor slant
    b.U16(3).U16(1).U16(0); // a link into the third room
    const std::string path = f.folder + "/saved.itm";
    WriteFileAtomically(path, b.Bytes);
    f.ui.BuildTexts[4] = path;
    ASSERT_TRUE(MakeLevel(f.editor)) << ::testing::PrintToString(f.ui.Messages);
    ASSERT_EQ(f.ui.Messages.size(), 1u);
    EXPECT_EQ(f.ui.Messages[0],
              "Items file " + path +
                  ":\nlink entry 1 names room 3, which the level does not have (it has 2 "
                  "rooms): skipped\nitem 0 is in room 3, which the level does not have: skipped");
    auto level = NewLevelImage();
    ASSERT_EQ(LoadLevel(*level, f.Output()), 0);
    ASSERT_EQ(level->ItemCount, 1);
    EXPECT_EQ(level->ItemsTr2[0].Room, 0);
}

TEST(BuildDriver, SavesTheProjectOnlyWhenItHasAFile) {
    BuildFixture f;
    f.state.ProjectPath = f.folder + "/level.vdl";
    std::filesystem::remove(f.state.ProjectPath);
    ASSERT_TRUE(MakeLevel(f.editor));
    EXPECT_TRUE(std::filesystem::exists(f.state.ProjectPath));
}

TEST(BuildDriver, StopsBeforeWritingAndKeepsTheProjectHeader) {
    struct Case {
        std::string name;
        std::string base; // empty: the fixture's base level
        bool removeFloorDat;
        int bigRoom; // > 0: make room 1 too big for the level
        std::string message;
        std::vector<int> progress;
    };
    BuildFixture probe;
    const std::string base = probe.ui.BuildTexts[2];
    const std::string junk = probe.folder + "/junk.tr2";
    WriteFileAtomically(junk, std::vector<uint8_t>(64, 0x42));
    const Case cases[] = {
        {"blank base", "   ", false, 0, " Please type the Base Level name ", {10, 0}},
        {"leading blank", " " + base, false, 0, "Base Level file  " + base + " not found", {10, 0}},
        {"unknown base",
         junk,
         false,
         0,
         "Base Level file " + junk + " is not a TR1, TR1 Gold, TR2 or TR3 level\n" + junk +
             ": its version word (bytes 42 42 42 42) is none of TR1, TR1 Gold, TR2 or TR3",
         {10, 0}},
        {"no floor.dat",
         "",
         true,
         0,
         "Floor data file " + probe.folder + "/floor.dat: No such file or directory",
         {10, 50, 90, 0}},
        {"room too big", "", false, 1, "Room 1: ", {10, 50, 0}},
    };
    for (const Case& c : cases) {
        BuildFixture f;
        if (!c.base.empty())
            f.ui.BuildTexts[2] = c.base;
        if (c.removeFloorDat)
            std::filesystem::remove(f.folder + "/floor.dat");
        if (c.bigRoom) {
            // 31 x 31 sectors with floors alternating by 32 blocks: walls
            // everywhere, far more faces than a room can hold.
            Room& room = f.project->Rooms[0];
            room.Grid.SectorsX = room.Grid.SectorsZ = 31;
            for (int i = 0; i < 31 * 31; ++i) {
                room.RoomSectors[i] = f.project->Rooms[0].RoomSectors[7];
                room.Grid.Sectors[i] =
                    LevelSector{0, 0xFFFF, 255, int8_t((i + i / 31) % 2 ? 100 : -20), 255, -120};
            }
        }
        EXPECT_FALSE(MakeLevel(f.editor)) << c.name;
        ASSERT_EQ(f.ui.Messages.size(), 1u) << c.name;
        EXPECT_EQ(f.ui.Messages[0].rfind(c.message, 0), 0u) << c.name << ": " << f.ui.Messages[0];
        if (c.bigRoom) {
            EXPECT_NE(f.ui.Messages[0].find("more than 6000 faces"), std::string::npos)
                << f.ui.Messages[0];
        }
        EXPECT_EQ(f.Progress(), c.progress) << c.name;
        EXPECT_FALSE(std::filesystem::exists(f.Output())) << c.name;
        EXPECT_EQ(f.project->Description.Length, 0) << c.name;
    }
}

// The build dialog's output may not be one of the build's inputs, the open
// project's file included: the build stops naming both, nothing written.
TEST(BuildDriver, RefusesAnOutputThatIsTheProjectOrTheBaseLevel) {
    BuildFixture f;
    f.state.ProjectPath = f.folder + "/level.vdl";
    WriteFileAtomically(f.state.ProjectPath, std::vector<uint8_t>{1, 2, 3});
    const std::string base = f.ui.BuildTexts[2];
    const std::vector<uint8_t> baseBytes = ReadWholeFile(base);
    const std::string spelt = f.folder + "/./base.tr2";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {f.state.ProjectPath, "is the project file " + f.state.ProjectPath},
        {spelt, "is the base level " + base},
    };
    for (const auto& [output, message] : cases) {
        SCOPED_TRACE(output);
        f.ui.Messages.clear();
        f.ui.BuildTexts[3] = output;
        EXPECT_FALSE(MakeLevel(f.editor));
        ASSERT_EQ(f.ui.Messages.size(), 1u);
        EXPECT_EQ(f.ui.Messages[0], "The output level " + output + " " + message +
                                        ": nothing written");
    }
    EXPECT_EQ(ReadWholeFile(f.state.ProjectPath), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadWholeFile(base), baseBytes);
    EXPECT_EQ(f.project->Description.Length, 0);
}

TEST(BuildDriver, CancelledDialogDoesNothing) {
    BuildFixture f;
    f.ui.BuildFilesOk = false;
    const std::size_t before = f.ui.Calls.size();
    EXPECT_FALSE(MakeLevel(f.editor));
    EXPECT_EQ(f.ui.CallsSince(before), std::vector<std::string>{"ShowBuildFilesDialog Cancel"});
    EXPECT_FALSE(std::filesystem::exists(f.Output()));
    EXPECT_EQ(f.project->Description.Length, 0);
    EXPECT_EQ(f.project->BaseLevelPath.Length, 0);
}

TEST(BuildDriver, AsksTheWindowsInTheBuildsOrder) {
    BuildFixture f;
    f.ui.BuildTexts[1] = std::string(300, 'c'); // longer than the 250 a comment holds
    f.ui.BuildTexts[4] = " ";
    const std::size_t before = f.ui.Calls.size();
    ASSERT_TRUE(MakeLevel(f.editor));
    const std::vector<std::string> expected = {
        "ShowBuildFilesDialog OK", "RedrawMap",
        "BuildFilesText 4",        "SetProgress 10",
        "BuildFilesText 3",        "BuildFilesText 5",
        "BuildFilesText 6",        "FileExists " + f.ui.BuildTexts[2],
        "SetProgress 50",          "SetProgress 90",
        "SetProgress 100",         "SetProgress 0",
        "BuildFilesText 1",        "BuildFilesText 2",
        "BuildFilesText 3",        "BuildFilesText 4",
        "BuildFilesText 5",        "BuildFilesText 6",
    };
    EXPECT_EQ(f.ui.CallsSince(before), expected);
    EXPECT_EQ(ToStdString(f.project->Comment), std::string(250, 'c'));
    EXPECT_EQ(ToStdString(f.project->BaseLevelPath), f.ui.BuildTexts[2]);
    EXPECT_EQ(ToStdString(f.project->ItemsPath), " ");
}

// A named items or mesh file that cannot be merged stops the build before
// anything is written: the program's own message, then why, then nothing else. An
// output that was there keeps its bytes.
TEST(BuildDriver, MissingOrRefusedSideFilesStopTheBuild) {
    struct Case {
        const char* Name;
        int Field; // 4 items, 5 mesh
        std::function<std::vector<uint8_t>()> Bytes; // null: no file
        // The message's lines; $ stands for the file's path.
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"missing items file", 4, nullptr, {"Items file $ not found", "The level was not written."}},
        {"missing mesh file", 5, nullptr, {"Meshes file $ not found", "The level was not written."}},
        {"junk for items", 4, [] { return std::vector<uint8_t>(64, 0x51); },
         {"Items file $ is not an items file; the level was not written",
          "$: it starts with the bytes 51 51 51 51 51 51 51 51, not with the items file's "
          "signature 07 \"QUILLAN\""}},
        {"items file cut in its items", 4,
         [] { return ItemsFileStart().I32(24).Records(1, 24, 1).Bytes; },
         {"$: Read beyond end of file",
          "$: items: count 24 needs 576 bytes at byte 12, the file ends at 36"}},
        {"junk for a mesh", 5, [] { return std::vector<uint8_t>(40, 0x20); },
         {"Meshes file $ is not a mesh file; the level was not written",
          "$: it starts with the bytes 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20, not "
          "with the mesh file's signature 10 \"Quillan MSH file\""}},
        {"mesh for TR1", 5, [] { return MeshFileStart(LevelVersionTr1).I32(0).Bytes; },
         {"Meshes file $ was made for another level version; the level was not written",
          "$: made for level version 1 (TR1), the level is version 3 (TR2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BuildFixture f; // a TR2 base level
        const std::string path = f.folder + "/side.file";
        if (c.Bytes)
            WriteFileAtomically(path, c.Bytes());
        f.ui.BuildTexts[c.Field] = path;
        const std::vector<uint8_t> before = {1, 2, 3};
        WriteFileAtomically(f.Output(), before);
        EXPECT_FALSE(MakeLevel(f.editor));
        ASSERT_EQ(f.ui.Messages.size(), 1u);
        std::string expected;
        for (std::string line : c.Lines) {
            for (std::size_t at; (at = line.find('$')) != std::string::npos;)
                line.replace(at, 1, path);
            expected += (expected.empty() ? "" : "\n") + line;
        }
        EXPECT_EQ(f.ui.Messages[0], expected);
        EXPECT_EQ(ReadWholeFile(f.Output()), before);
    }

    // Blank paths skip the step without a word.
    BuildFixture g;
    g.ui.BuildTexts[4] = "  ";
    g.ui.BuildTexts[5] = "";
    EXPECT_TRUE(MakeLevel(g.editor));
    EXPECT_TRUE(g.ui.Messages.empty());
}

} // namespace

namespace {

// What the editor places is what the build writes, and the level it makes
// passes the checker (no fault its base level does not have): the items
// document saved beside the project and named in the build files dialog, in
// the form of the base level.
TEST(BuildDriver, BuildsTheEditorsItemsIntoALevelTheCheckerPasses) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr2}) {
        BuildFixture f(version, version == LevelVersionTr1 ? "base.phd" : "base.tr2");
        f.state.Items = NewItemsDocument(*f.project);
        f.state.Items.Form = version == LevelVersionTr1 ? ItemsForm::Tr1 : ItemsForm::Tr2;
        ASSERT_EQ(f.state.Items.Items.size(), 1u) << "a new project's Lara";
        f.state.Items.Items[0].Angle = 16384;
        const Room& room = f.project->Rooms[0];
        f.state.Items.Cameras.push_back(
            {int32_t(RoomWorldX(room) + 2560), -1024, int32_t(RoomWorldZ(room) + 2560), 0, 0});
        // A project that names its items file gives the build files
        // dialog all its paths, as a saved project does.
        SetShortString(f.project->BaseLevelPath, f.ui.BuildTexts[2]);
        SetShortString(f.project->OutputPath, f.Output());
        SaveItemsDocument(f.editor, f.folder + "/level.vdl");
        ASSERT_EQ(ProjectText(f.project->ItemsPath), f.folder + "/level.itm");
        ASSERT_TRUE(MakeLevel(f.editor)) << ::testing::PrintToString(f.ui.Messages);

        auto level = NewLevelImage();
        ASSERT_EQ(LoadLevel(*level, f.Output()), 0);
        ASSERT_EQ(level->ItemCount, 1);
        const ItemTr1 lara = version == LevelVersionTr1 ? level->ItemsTr1[0] : ToItemTr1(level->ItemsTr2[0]);
        EXPECT_EQ(lara.Type, 0);
        EXPECT_EQ(uint16_t(lara.Angle), 16384);
        EXPECT_EQ(level->CameraCount, 1);
        // The fixture base is pattern-filled, faults of its own included:
        // the built level may have those, and nothing more.
        auto base = NewLevelImage();
        ASSERT_EQ(LoadLevel(*base, f.ui.BuildTexts[2]), 0);
        std::set<std::string> baseFaults;
        for (const LevelFault& fault : CheckLevel(*base))
            if (!fault.Warning)
                baseFaults.insert(FaultText(fault));
        for (const LevelFault& fault : CheckLevel(*level)) {
            if (!fault.Warning) {
                EXPECT_TRUE(baseFaults.count(FaultText(fault))) << FaultText(fault);
            }
        }

        // Edits not yet saved reach the build too; the file stays as saved.
        const std::vector<uint8_t> saved = ReadWholeFile(f.folder + "/level.itm");
        f.state.Items.Items[0].Angle = -32768;
        f.state.Items.Cameras.push_back(f.state.Items.Cameras[0]);
        ASSERT_TRUE(MakeLevel(f.editor)) << ::testing::PrintToString(f.ui.Messages);
        ASSERT_EQ(LoadLevel(*level, f.Output()), 0);
        const ItemTr1 turned =
            version == LevelVersionTr1 ? level->ItemsTr1[0] : ToItemTr1(level->ItemsTr2[0]);
        EXPECT_EQ(uint16_t(turned.Angle), 32768);
        EXPECT_EQ(level->CameraCount, 2);
        EXPECT_EQ(ReadWholeFile(f.folder + "/level.itm"), saved);
    }
}

// A new project's items, placed but never saved, have no file: the build
// takes them from the editor while its items field is empty, and reads the
// file when one is named.
TEST(BuildDriver, BuildsTheUnsavedItemsOfANewProject) {
    BuildFixture f;
    f.state.Items = NewItemsDocument(*f.project);
    f.state.ItemsAsSaved = f.state.Items;
    f.state.Items.Items[0].Angle = 16384;
    const auto builtAngle = [&] {
        EXPECT_TRUE(MakeLevel(f.editor)) << ::testing::PrintToString(f.ui.Messages);
        auto level = NewLevelImage();
        EXPECT_EQ(LoadLevel(*level, f.Output()), 0);
        return level->ItemCount == 1 ? int(uint16_t(level->ItemsTr2[0].Angle)) : -1;
    };
    // The build's own start item would face 0x20, the base item's low byte.
    EXPECT_EQ(builtAngle(), 16384);
    const std::string other = f.folder + "/other.itm";
    const PlacedItem& lara = f.state.Items.Items[0];
    WriteFileAtomically(other, OneItemFile(LevelVersionTr2, 0, lara.X, lara.Z));
    f.ui.BuildTexts[4] = other;
    EXPECT_EQ(builtAngle(), 0);
}

} // namespace
