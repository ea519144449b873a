// make_demo FOLDER: writes the bundled demo into FOLDER: a small synthetic
// base level of each version the editor builds on (base_tr1.phd,
// base_gold.tub, base_tr2.tr2, base_tr3.tr2) and a project of a few rooms
// (demo.vdl) made through the editor's own room operations. The base levels
// are placeholders with every block present, enough for a build to read and
// write; a playable level needs a base level from the user's own copy of the
// game.
//
// make_demo FOLDER --pages N gives each base N texture pages (copies of the
// first) instead of one: a base the size of a retail level's, for timing
// builds.
//
// make_demo FOLDER --pages N --rooms R also writes large.vdl: R rooms of 24 x
// 24 sectors on the TR2 base (9 to a row, within the 255 sectors TR2 boxes
// reach), each with a raised platform and slopes, for timing a large build.

#include "headless_editor.h"
#include "../builder/console_services.h"
#include "../editor/model/project_file.h"
#include "../editor/model/room_operations.h"
#include "../level/io_error.h"
#include "../level/level_io.h"
#include "../level/sector_helpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

template <typename R> void SetBytes(R& record, std::initializer_list<uint8_t> bytes) {
    std::memset(&record, 0, sizeof(R));
    std::size_t i = 0;
    for (uint8_t b : bytes)
        if (i < sizeof(R))
            reinterpret_cast<uint8_t*>(&record)[i++] = b;
}

// The one record of a table that holds one.
template <typename R> R& Only(std::vector<R>& table) {
    table.resize(1);
    return table[0];
}

void Put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, static_cast<uint16_t>(v & 0xFFFF));
    Put16(at + 2, static_cast<uint16_t>(v >> 16));
}

// Four textures, the quarters of the first texture page, each a different
// colour with a darker frame; any further pages repeat the first.
void FillTextures(LevelImage& image, int pages) {
    image.TileCount = 1;
    image.TileBytes = 65536;
    image.Tiles8.assign(65536, 0);
    const bool tiles16 = UsesTr2Form(image.LevelVersion);
    if (tiles16)
        image.Tiles16.assign(131072, 0);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int quarter = (y / 128) * 2 + x / 128;
            const bool frame = x % 128 < 4 || y % 128 < 4 || x % 128 > 123 || y % 128 > 123;
            const uint8_t index =
                static_cast<uint8_t>(16 + quarter * 32 + (frame ? 4 : 20) + ((x ^ y) & 3));
            image.Tiles8[y * 256 + x] = index;
            if (tiles16) {
                const uint8_t* rgb = &image.Palette8[index * 3];
                const uint16_t argb = static_cast<uint16_t>(0x8000 | ((rgb[0] >> 1) << 10) |
                                                            ((rgb[1] >> 1) << 5) | (rgb[2] >> 1));
                Put16(&image.Tiles16[(y * 256 + x) * 2], argb);
            }
        }
    image.TileCount = pages;
    image.TileBytes = pages * 65536;
    for (ByteBlock* block : {&image.Tiles8, &image.Tiles16}) {
        std::vector<uint8_t> all;
        for (int p = 0; p < pages; ++p)
            all.insert(all.end(), std::as_const(*block).begin(), std::as_const(*block).end());
        *block = std::move(all);
    }
    image.ObjectTextureCount = 4;
    image.ObjectTextures.resize(4);
    for (int t = 0; t < 4; ++t) {
        // Attribute 0 (opaque), page 0, corners clockwise from the top left;
        // each corner is (x fraction, x pixel, y fraction, y pixel).
        const uint8_t x0 = static_cast<uint8_t>((t % 2) * 128),
                      y0 = static_cast<uint8_t>((t / 2) * 128);
        const uint8_t x1 = static_cast<uint8_t>(x0 + 127), y1 = static_cast<uint8_t>(y0 + 127);
        SetBytes(image.ObjectTextures[t],
                 {0, 0, 0, 0, 1, x0, 1, y0, 255, x1, 1, y0, 255, x1, 255, y1, 1, x0, 255, y1});
    }
    image.AnimatedTextureCount = 4; // one range of two textures: 0 and 1
    const uint16_t ranges[4] = {1, 1, 0, 1};
    image.AnimatedTextures.assign(std::begin(ranges), std::end(ranges));
}

void FillPalettes(LevelImage& image) {
    // Four colour ramps (stone, moss, sand, water), six-bit values.
    const int tints[4][3] = {{60, 58, 54}, {30, 50, 24}, {63, 52, 30}, {24, 40, 63}};
    for (int i = 0; i < 256; ++i) {
        const int ramp = ((i - 16) / 32) & 3;
        const int level = i < 16 ? i * 4 : ((i - 16) % 32) * 2;
        for (int c = 0; c < 3; ++c) {
            const int v = i < 16 ? level : tints[ramp][c] * level / 63;
            image.Palette8[i * 3 + c] = static_cast<uint8_t>(v);
            image.Palette16[i * 4 + c] = static_cast<uint8_t>(v * 4);
        }
        image.Palette16[i * 4 + 3] = 0;
    }
    // Depth cueing: 32 levels, each a darker index of the same ramp.
    for (int level = 0; level < 32; ++level)
        for (int i = 0; i < 256; ++i) {
            const int base = i < 16 ? 0 : 16 + ((i - 16) / 32) * 32;
            const int shade = i - base;
            image.LightMap[level * 256 + i] =
                static_cast<uint8_t>(base + shade * (32 - level) / 32);
        }
}

// One object of one mesh (a 256-unit square) with one animation of one
// frame, placed as the player at the start of the level.
void FillObjects(LevelImage& image) {
    const bool tr1Frames = !UsesTr2Form(image.LevelVersion);
    const uint16_t mesh[] = {
        0,      0,      0, // centre
        128,    0,         // collision radius (int32)
        4,                 // vertices
        0xFF80, 0,      0xFF80, 128, 0,      0xFF80, 128, 0,      128, 0xFF80, 0,      128,
        4, // normals
        0,      0xC000, 0,      0,   0xC000, 0,      0,   0xC000, 0,   0,      0xC000, 0,
        1,                                                    // textured rectangles
        0,      1,      2,      3,   0,      0,      0,   0}; // textured triangles, coloured
                                                              // rectangles, coloured triangles
    image.MeshDataCount = sizeof mesh / 2;
    image.MeshData.assign(std::begin(mesh), std::end(mesh));
    image.MeshPointerCount = 1;
    Only(image.MeshPointers) = 0;
    image.MeshNodeCount = 4; // one node: flags, x, y, z
    image.MeshNodes.assign(4, 0);

    // A frame: bounding box, offset, (TR1: the rotation count), one rotation.
    const uint16_t frameTr1[] = {0xFF80, 128, 0xFF00, 0, 0xFF80, 128, 0, 0, 0, 1, 0, 0};
    const uint16_t frameTr2[] = {0xFF80, 128, 0xFF00, 0, 0xFF80, 128, 0, 0, 0, 0, 0};
    const std::size_t frameWords = tr1Frames ? 12 : 11;
    image.FrameCount = static_cast<int32_t>(frameWords);
    const uint16_t* frame = tr1Frames ? frameTr1 : frameTr2;
    image.Frames.assign(frame, frame + frameWords);

    // Animation: frame offset 0, rate 1, frame size, state 0, no speed, frames
    // 0..0, next animation 0 frame 0, one state change, one command.
    Animation& a = Only(image.Animations);
    SetBytes(a, {});
    a.Bytes[4] = 1;
    a.Bytes[5] = static_cast<uint8_t>(frameWords);
    Put16(&a.Bytes[24], 1); // state changes
    Put16(&a.Bytes[28], 1); // commands
    image.AnimationCount = 1;
    SetBytes(Only(image.StateChanges), {0, 0, 1, 0, 0, 0});
    image.StateChangeCount = 1;
    SetBytes(Only(image.AnimDispatches), {0, 0, 0, 0, 0, 0, 0, 0});
    image.AnimDispatchCount = 1;
    Only(image.AnimCommands) = 0;
    image.AnimCommandCount = 1;

    // The moveable: object 0 (the player), one mesh from mesh 0.
    SetBytes(Only(image.Moveables), {0, 0, 0, 0, 1, 0});
    image.MoveableCount = 1;
    // A static mesh of the same square, with boxes around it.
    StaticMesh& s = Only(image.StaticMeshes);
    SetBytes(s, {});
    const uint16_t box[6] = {0xFF80, 128, 0xFF00, 0, 0xFF80, 128};
    for (int i = 0; i < 6; ++i) {
        Put16(&s.Bytes[6 + i * 2], box[i]);
        Put16(&s.Bytes[18 + i * 2], box[i]);
    }
    Put16(&s.Bytes[30], 2);
    image.StaticMeshCount = 1;

    // A sprite of the first texture's corner.
    SpriteTexture& sprite = Only(image.SpriteTextures);
    SetBytes(sprite, {0, 0, 0, 0});
    Put16(&sprite.Bytes[4], 64 * 256 + 255);
    Put16(&sprite.Bytes[6], 64 * 256 + 255);
    Put16(&sprite.Bytes[8], 0xFF80);
    Put16(&sprite.Bytes[10], 0xFF00);
    Put16(&sprite.Bytes[12], 128);
    Put16(&sprite.Bytes[14], 0);
    image.SpriteTextureCount = 1;
    SetBytes(Only(image.SpriteSequences), {190, 0, 0, 0, 0xFF, 0xFF, 0, 0});
    image.SpriteSequenceCount = 1;
}

// One sound: a short tone (TR1 keeps the samples in the level, TR2 and TR3
// name a sample of the game's sound file).
void FillSound(LevelImage& image) {
    for (int i = 0; i < static_cast<int>(sizeof image.SoundMap / 2); ++i)
        Put16(&image.SoundMap[i * 2], i == 0 ? 0 : 0xFFFF);
    SetBytes(Only(image.SoundDetails), {0, 0, 0xFF, 0x7F, 0, 0, 4, 0}); // sample 0, loud, one sample
    image.SoundDetailCount = 1;
    image.SampleIndexCount = 1;
    Only(image.SampleIndices) = 0;
    SetBytes(Only(image.SoundSources), {0, 8, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0x80, 0});
    image.SoundSourceCount = 1;
    if (UsesTr2Form(image.LevelVersion))
        return;
    const uint32_t samples = 2205; // a tenth of a second at 22050 Hz, 8 bits
    std::vector<uint8_t> wav(44 + samples);
    std::memcpy(&wav[0], "RIFF", 4);
    Put32(&wav[4], 36 + samples);
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    Put32(&wav[16], 16);
    Put16(&wav[20], 1);
    Put16(&wav[22], 1);
    Put32(&wav[24], 22050);
    Put32(&wav[28], 22050);
    Put16(&wav[32], 1);
    Put16(&wav[34], 8);
    std::memcpy(&wav[36], "data", 4);
    Put32(&wav[40], samples);
    for (uint32_t i = 0; i < samples; ++i)
        wav[44 + i] = static_cast<uint8_t>(128 + ((i / 25) % 2 ? 40 : -40));
    image.Samples = wav;
    image.SampleBytes = static_cast<int32_t>(wav.size());
}

// A 3 x 3 room with one open sector, the player in it, and the navigation,
// floor data and camera blocks a base level carries; the build replaces them.
void FillRoomAndRest(LevelImage& image) {
    image.RoomCount = 1;
    LevelRoom& room = Only(image.Rooms);
    room.YBottom = 0;
    room.YTop = -3072;
    room.Grid.SectorsZ = room.Grid.SectorsX = 3;
    for (int i = 0; i < 9; ++i)
        room.Grid.Sectors[i] = LevelSector{0, 0xFFFF, 255, int8_t(i == 4 ? 0 : -12), 255, -12};
    room.Grid.Sectors[4].BoxIndex = 0;
    room.Ambient[1] = 16;
    room.AlternateRoom = -1;
    room.LightWord2 = 3;

    image.FloorDataCount = 1;
    Only(image.FloorData) = 0;
    image.BoxCount = image.ZoneCount = 1;
    Only(image.BoxesTr1) = BoxTr1{1024, 2048, 1024, 2048, 0, 0};
    Only(image.BoxesTr2) = BoxTr2{1, 2, 1, 2, 0, 0};
    image.Zones.assign(std::size_t(ZoneArrayCount(image.LevelVersion)), 0);
    image.OverlapCount = 1;
    Only(image.Overlaps) = 0x8000;
    image.CameraCount = 1;
    SetBytes(Only(image.Cameras), {0, 6, 0, 0, 0, 0xF4, 0xFF, 0xFF, 0, 6, 0, 0, 0, 0, 0, 0});
    image.ItemCount = 1;
    Only(image.ItemsTr1) = ItemTr1{0, 0, 1536, 0, 1536, 0, -1, 0x3E00};
    Only(image.ItemsTr2) = ItemTr2{0, 0, 1536, 0, 1536, 0, -1, -1, 0x3E00};
    image.CinematicFrameCount = 1;
    SetBytes(Only(image.CinematicFrames), {0, 2, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0x50, 0x30, 0, 0});
    image.DemoDataCount = 4;
    image.DemoData.assign(4, 0);
}

void WriteBaseLevel(int32_t version, uint32_t versionWord, const std::string& path, int pages) {
    auto image = NewLevelImage();
    image->VersionWord = versionWord;
    image->LevelVersion = version;
    FillPalettes(*image);
    FillTextures(*image, pages);
    FillObjects(*image);
    FillSound(*image);
    FillRoomAndRest(*image);
    if (SaveLevel(*image, path) != 0)
        throw IoError("Level file " + path + " not written");
}

void SetCeiling(Room& room, int x, int z, int shape, int r) {
    const ShapeEntry& entry = ShapeTable.Entries[shape - 1];
    LevelSector sector = GetSector(room.Grid, x, z);
    RoomSector& rs = room.RoomSectors[SectorIndex(room.Grid, uint8_t(x), uint8_t(z)) - 1];
    sector.Ceiling = ToGameHeight(static_cast<uint8_t>(4 * r - 1 - entry.Steps));
    rs.CeilingShape = static_cast<uint8_t>(shape);
    rs.CeilingSlope = static_cast<uint8_t>(entry.SlopeId);
    sector.FloorDataIndex = FloorDataIndexGrid[rs.FloorSlope][rs.CeilingSlope];
    SetSector(room.Grid, x, z, sector);
}

// Opens a border sector of `room` toward the room beside it (0-based
// `target`): the floor and ceiling of the inside, and a wall link.
void OpenToRoomBeside(Room& room, int x, int z, uint8_t target) {
    LevelSector sector = GetSector(room.Grid, x, z);
    sector.Floor = ToGameHeight(room.DefaultFloor);
    sector.Ceiling = ToGameHeight(room.DefaultCeiling);
    sector.RoomAbove = target;
    SetSector(room.Grid, x, z, sector);
    room.RoomSectors[SectorIndex(room.Grid, uint8_t(x), uint8_t(z)) - 1].LinkKind = 2;
}

void AddPortal(Room& room, uint8_t side, uint16_t target, int width, int height, int anchorZ,
               int anchorX) {
    room.Portals[room.PortalCount++] = PortalView{side, target, width, height, anchorZ, anchorX};
}

void NewDemoRoom(Editor& editor, ConsoleServices& ui, const std::string& name, int length,
                 int width, int floor, int ceiling, int texture) {
    RoomDialogValues& v = ui.RoomValues;
    v.Name = name;
    v.Length = length;
    v.Width = width;
    v.DefaultFloor = floor;
    v.DefaultCeiling = ceiling;
    for (int i = 0; i < 10; ++i)
        v.Textures[i] = texture; // 1-based as the dialog shows them
    v.Textures[4] = 3;           // floors of sand
    NewRoom(editor);
    SetShortString(editor.project.Current().Name, name);
}

// Map row of a room's top edge that puts its world Z `z` sectors north of
// the map's bottom edge.
int MapZFor(const Room& room, int z) {
    return 960 - 10 * room.Grid.SectorsZ - 10 * z;
}

void WriteDemoProject(const std::string& folder) {
    HeadlessEditor demo(folder);
    Project& project = *demo.project;
    EditorState& state = demo.state;
    ConsoleServices& ui = demo.ui;
    Editor& editor = demo.editor;

    // Room 1, the hall: 10 sectors along x, 8 along z, three blocks high,
    // with a slope along each axis and a raised platform.
    NewDemoRoom(editor, ui, "Hall", 8, 10, 127, 139, 1);
    Room& hall = project.Rooms[0];
    hall.MapX = 0;
    hall.MapZ = MapZFor(hall, 0);
    SetFloor(hall, 3, 3, 9, 32);  // falls by a block toward +z
    SetFloor(hall, 3, 4, 8, 31);  // meets it a block lower, rises toward +z
    SetFloor(hall, 5, 6, 15, 32); // rises toward +x
    SetFloor(hall, 6, 6, 1, 32);
    SetFloor(hall, 7, 3, 1, 33); // a platform one block up
    SetFloor(hall, 7, 4, 1, 33);
    SetCeiling(hall, 4, 6, 6, 36); // a sloping ceiling
    // A hole in the ceiling into the loft above.
    LevelSector hole = GetSector(hall.Grid, 5, 3);
    hole.RoomAbove = 2;
    SetSector(hall.Grid, 5, 3, hole);
    hall.RoomSectors[SectorIndex(hall.Grid, 5, 3) - 1].LinkKind = 1;
    hall.RoomSectors[SectorIndex(hall.Grid, 5, 3) - 1].CeilingTextures[TexSurface] = -1;
    // A doorway in the east wall into the side room, and the view through it.
    OpenToRoomBeside(hall, 10, 4, 1);
    OpenToRoomBeside(hall, 10, 5, 1);
    AddPortal(hall, 4, 2, 2, 3, 5, 10);
    AddPortal(hall, 5, 3, 1, 1, 3, 5);

    // Room 2, beside the hall: its west border overlaps the hall's east
    // border, two columns shared, so the doorway sectors line up.
    NewDemoRoom(editor, ui, "Side room", 8, 6, 127, 139, 2);
    Room& side = project.Rooms[1];
    side.MapX = hall.MapX + 10 * (10 - 2);
    side.MapZ = hall.MapZ;
    OpenToRoomBeside(side, 1, 4, 0);
    OpenToRoomBeside(side, 1, 5, 0);
    AddPortal(side, 3, 1, 2, 3, 5, 1);
    SetFloor(side, 4, 6, 11, 32); // a slope along x

    // Room 3, the loft, above the hall: its floor at the hall's ceiling.
    NewDemoRoom(editor, ui, "Loft", 5, 5, 139, 151, 4);
    Room& loft = project.Rooms[2];
    loft.MapX = hall.MapX + 10 * 3; // world x 3..8 sectors
    loft.MapZ = MapZFor(loft, 1);   // world z 1..6 sectors
    // Hall sector (5, 3) is loft sector (2, 2).
    LevelSector below = GetSector(loft.Grid, 2, 2);
    below.RoomBelow = 0;
    SetSector(loft.Grid, 2, 2, below);
    loft.RoomSectors[SectorIndex(loft.Grid, 2, 2) - 1].LinkKind = 1;
    loft.RoomSectors[SectorIndex(loft.Grid, 2, 2) - 1].FloorTextures[TexSurface] = -1;
    AddPortal(loft, 6, 1, 1, 1, 2, 2);

    for (int r = 0; r < project.RoomCount; ++r)
        BuildThumbnail(project.Rooms[r]);
    project.CurrentRoom = 1;
    SetShortString(project.Description, "Vorandel demo: a hall, a side room and a loft");
    SetShortString(project.BaseLevelPath, folder + "/base_tr1.phd");
    SetShortString(project.OutputPath, folder + "/out/demo_tr1.phd");
    state.ProjectPath = folder + "/demo.vdl";
    SaveProject(editor);
    ClearProject(editor); // releases the thumbnails
}

// The side of large.vdl's rooms: a 28 x 28 room with a ceiling is past the
// 1500 vertices the games can draw of one room, so the build would refuse it.
constexpr int LargeRoomSide = 24;

void WriteLargeProject(const std::string& folder, int rooms) {
    HeadlessEditor demo(folder);
    Project& project = *demo.project;
    EditorState& state = demo.state;
    ConsoleServices& ui = demo.ui;
    Editor& editor = demo.editor;
    for (int r = 0; r < rooms; ++r) {
        NewDemoRoom(editor, ui, "Room " + std::to_string(r + 1), LargeRoomSide, LargeRoomSide, 127, 139,
                    1 + r % 4);
        Room& room = project.Rooms[r];
        room.MapX = (r % 9) * 280;
        room.MapZ = MapZFor(room, (r / 9) * 28);
        for (int x = 5; x <= 9; ++x)
            for (int z = 5; z <= 9; ++z)
                SetFloor(room, x, z, 1, 33); // a platform one block up
        for (int z = 12; z <= 20; ++z) {
            SetFloor(room, 12, z, 15, 32); // slopes along x
            SetFloor(room, 16, z, 9, 32);  // and along z
        }
    }
    project.CurrentRoom = 1;
    SetShortString(project.BaseLevelPath, folder + "/base_tr2.tr2");
    SetShortString(project.OutputPath, folder + "/out/large.tr2");
    state.ProjectPath = folder + "/large.vdl";
    SaveProject(editor);
    ClearProject(editor);
}

} // namespace

int main(int argc, char** argv) {
    int pages = 1, rooms = 0;
    if (argc >= 4 && std::string(argv[2]) == "--pages")
        pages = std::atoi(argv[3]);
    if (argc == 6 && std::string(argv[4]) == "--rooms")
        rooms = std::atoi(argv[5]);
    if ((argc != 2 && argc != 4 && argc != 6) || pages < 1 || pages > 256 || rooms < 0 ||
        rooms > MaxProjectRooms) {
        std::cerr << "Usage: make_demo FOLDER [--pages N [--rooms R]]   (N from 1 to 256 texture "
                     "pages, R from 1 to 80 rooms)\n";
        return 2;
    }
    const std::string folder = argv[1];
    try {
        std::filesystem::create_directories(folder + "/out");
        WriteBaseLevel(LevelVersionTr1, VersionWordTr1, folder + "/base_tr1.phd", pages);
        WriteBaseLevel(LevelVersionTr1Gold, VersionWordTr1, folder + "/base_gold.tub", pages);
        WriteBaseLevel(LevelVersionTr2, VersionWordTr2, folder + "/base_tr2.tr2", pages);
        WriteBaseLevel(LevelVersionTr3, VersionWordTr3b, folder + "/base_tr3.tr2", pages);
        WriteDemoProject(folder);
        if (rooms > 0)
            WriteLargeProject(folder, rooms);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    for (const char* name :
         {"base_tr1.phd", "base_gold.tub", "base_tr2.tr2", "base_tr3.tr2", "demo.vdl"})
        std::cout << folder << "/" << name << "\n";
    return 0;
}
