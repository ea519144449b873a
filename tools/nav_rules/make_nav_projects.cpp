// make_nav_projects FOLDER: projects for trying navigation on the kit's own
// builds, on the TR2 base that `make_demo FOLDER` writes:
//   terraced.vdl  40 rooms of 10 x 10 sectors whose floors step down one
//                 click every two columns, room after room, with pillars,
//                 linked along every shared wall;
//   random80.vdl  80 rooms of 11 x 11 sectors, nearly a third of the inner
//                 sectors raised one to three clicks at random, linked in
//                 rows: past the overlap words a level can hold with boxes
//                 linked at corners, within it without;
//   slopes.vdl    two rooms joined by a doorway, the first with a floor of
//                 every shape.
// Build each with `vorandel --build PROJECT --navigation` and run nav_rules
// over the levels.

#include "../headless_editor.h"
#include "../../builder/console_services.h"
#include "../../editor/model/project_file.h"
#include "../../editor/model/room_operations.h"
#include "../../level/sector_helpers.h"

#include <exception>
#include <iostream>
#include <memory>
#include <random>
#include <string>

namespace {

// A new room of `width` (x) by `length` (z) sectors, its map place `x`, `z`
// sectors from the origin.
Room& AddRoom(HeadlessEditor& h, int width, int length, int x, int z) {
    RoomDialogValues& v = h.ui.RoomValues;
    v.Name = "Room " + std::to_string(h.project->RoomCount + 1);
    v.Length = length;
    v.Width = width;
    for (int i = 0; i < 10; ++i)
        v.Textures[i] = 1 + h.project->RoomCount % 4;
    NewRoom(h.editor);
    Room& room = h.project->Current();
    room.MapX = 10 * x;
    room.MapZ = 960 - 10 * length - 10 * z;
    return room;
}

// 1-based sector (x, z): a flat floor `clicks` above the room's default.
void SetFlat(Room& room, int x, int z, int clicks) {
    LevelSector s = GetSector(room.Grid, x, z);
    s.Floor = ToGameHeight(static_cast<uint8_t>(room.DefaultFloor + clicks));
    SetSector(room.Grid, x, z, s);
}

void SetWall(Room& room, int x, int z) {
    LevelSector s = GetSector(room.Grid, x, z);
    s.Floor = s.Ceiling;
    SetSector(room.Grid, x, z, s);
}

// A wall link from border sector (x, z) of `room` into the room (0-based
// `target`) whose inner sector lies there, at the floor of `front`, the
// sector inside it.
void Link(Room& room, int x, int z, int fx, int fz, int target) {
    LevelSector s = GetSector(room.Grid, x, z);
    s.Floor = GetSector(room.Grid, fx, fz).Floor;
    s.Ceiling = ToGameHeight(room.DefaultCeiling);
    s.RoomAbove = static_cast<uint8_t>(target);
    SetSector(room.Grid, x, z, s);
    room.RoomSectors[SectorIndex(room.Grid, uint8_t(x), uint8_t(z)) - 1].LinkKind = 2;
}

// Rooms of `side` sectors in a grid of `columns`, each sharing its border
// ring with its neighbours (a step of side - 2), linked along the whole
// shared wall to the east and `south` also to the south.
void LinkGrid(Project& p, int side, int columns, bool south) {
    for (int r = 0; r < p.RoomCount; ++r) {
        Room& room = p.Rooms[r];
        const int c = r % columns;
        if (c + 1 < columns && r + 1 < p.RoomCount)
            for (int z = 2; z < side; ++z) {
                Link(room, side, z, side - 1, z, r + 1);
                Link(p.Rooms[r + 1], 1, z, 2, z, r);
            }
        if (south && r + columns < p.RoomCount)
            for (int x = 2; x < side; ++x) {
                Link(room, x, side, x, side - 1, r + columns);
                Link(p.Rooms[r + columns], x, 1, x, 2, r);
            }
    }
}

void Save(HeadlessEditor& h, const std::string& folder, const std::string& name) {
    for (int r = 0; r < h.project->RoomCount; ++r)
        BuildThumbnail(h.project->Rooms[r]);
    h.project->CurrentRoom = 1;
    SetShortString(h.project->BaseLevelPath, folder + "/base_tr2.tr2");
    SetShortString(h.project->OutputPath, folder + "/out/" + name + ".tr2");
    h.state.ProjectPath = folder + "/" + name + ".vdl";
    SaveProject(h.editor);
    ClearProject(h.editor);
}

void WriteTerraced(const std::string& folder) {
    HeadlessEditor h(folder);
    constexpr int Side = 10, Columns = 8;
    for (int r = 0; r < 40; ++r) {
        Room& room = AddRoom(h, Side, Side, (r % Columns) * (Side - 2), (r / Columns) * (Side - 2));
        for (int x = 2; x < Side; ++x)
            for (int z = 2; z < Side; ++z)
                SetFlat(room, x, z, -4 * (r % Columns) - (x - 2) / 2);
        SetWall(room, 4, 4); // pillars, whose corners part the boxes
        SetWall(room, 7, 6);
    }
    LinkGrid(*h.project, Side, Columns, true);
    Save(h, folder, "terraced");
}

void WriteRandom(const std::string& folder, int raised) {
    HeadlessEditor h(folder);
    constexpr int Side = 11, Columns = 9;
    std::mt19937 random(80);
    for (int r = 0; r < 80; ++r) {
        Room& room = AddRoom(h, Side, Side, (r % Columns) * (Side - 2), (r / Columns) * (Side - 2));
        for (int x = 2; x < Side; ++x)
            for (int z = 2; z < Side; ++z)
                if (std::uniform_int_distribution<int>(0, 99)(random) < raised)
                    SetFlat(room, x, z, std::uniform_int_distribution<int>(1, 3)(random));
    }
    LinkGrid(*h.project, Side, Columns, false);
    Save(h, folder, "random80");
}

void WriteSlopes(const std::string& folder) {
    HeadlessEditor h(folder);
    Room& a = AddRoom(h, 10, 10, 0, 0);
    for (int shape = 1; shape <= 16; ++shape) { // each shape alone, and all side by side
        SetFloor(a, 2 + 2 * ((shape - 1) % 4), 2 + 2 * ((shape - 1) / 4), shape, 32);
        SetFloor(a, 2 + (shape - 1) % 4, 8 + (shape - 1) / 8, shape, 32);
    }
    AddRoom(h, 6, 10, 8, 0);
    Room& b = h.project->Rooms[1];
    for (int z = 4; z <= 6; ++z) {
        Link(h.project->Rooms[0], 10, z, 9, z, 1);
        Link(b, 1, z, 2, z, 0);
    }
    Save(h, folder, "slopes");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: make_nav_projects FOLDER   (after make_demo FOLDER)\n";
        return 2;
    }
    try {
        WriteTerraced(argv[1]);
        WriteRandom(argv[1], 30);
        WriteSlopes(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
