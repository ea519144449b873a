#pragma once

// What the tools that write projects share: a windowless editor on a new,
// empty project whose program folder is `folder` (floor.dat lies there), as
// the headless build has one, so they work through the editor's own
// operations; and the room editor's floor click with a shape.

#include "../builder/console_services.h"
#include "../editor/model/room_operations.h"
#include "../level/sector_helpers.h"

#include <iostream>
#include <memory>
#include <string>

struct HeadlessEditor {
    std::unique_ptr<Project> project = NewProject();
    EditorState state;
    ConsoleServices ui{std::cout};
    Editor editor{*project, state, ui};

    explicit HeadlessEditor(const std::string& folder) {
        project->CurrentRoom = 1;
        state.ProgramDir = folder + "/";
        ClearProject(editor);
    }
};

// What the room editor does for a floor or ceiling click with a shape at
// height row r: the heights, the shape and slope, and the floor data position.
inline void SetFloor(Room& room, int x, int z, int shape, int r) {
    const ShapeEntry& entry = ShapeTable.Entries[shape - 1];
    LevelSector sector = GetSector(room.Grid, x, z);
    RoomSector& rs = room.RoomSectors[SectorIndex(room.Grid, uint8_t(x), uint8_t(z)) - 1];
    sector.Floor = ToGameHeight(static_cast<uint8_t>(4 * r - 5 + entry.Steps));
    rs.FloorShape = static_cast<uint8_t>(shape);
    rs.FloorSlope = static_cast<uint8_t>(entry.SlopeId);
    sector.FloorDataIndex = FloorDataIndexGrid[rs.FloorSlope][rs.CeilingSlope];
    SetSector(room.Grid, x, z, sector);
}
