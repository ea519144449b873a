/*
 * Walks a project's rooms and turns each inconsistency into a readable line instead of stopping at
 * the first one. ProjectDamage runs CheckRoom on each room, which hands its sectors to
 * CheckSectors and its portals to CheckPortal; all of them append to one shared Findings.
 * RefuseDamagedProject turns a non-empty result into a single IoError. FloorDataIndexOfShapes
 * stands apart from that walk and shares only the shape range test with it.
 */
#include "project_check.h"

#include "../level/io_error.h"
#include "../level/sector_helpers.h"

#include <cstdint>

namespace {

constexpr std::size_t MostLines = 20;

struct Findings {
    std::string File; // "Project file P: " or "Project: "
    std::vector<std::string> Lines;
    void Add(const std::string& where, const std::string& what) {
        // Once the list is full, further findings are dropped silently while the checks run on, so
        // a result of twenty lines may stand for more damage.
        if (Lines.size() < MostLines)
            Lines.push_back(File + where + ": " + what);
    }
};

std::string Num(long long n) {
    return std::to_string(n);
}

// Shapes count from 1 and the table from 0, so shape 0 would index entry -1.
bool ShapeInTable(uint8_t shape) {
    return shape >= 1 && shape <= 16;
}

std::string SectorText(const std::string& roomText, int x, int z) {
    return roomText + ", sector (x " + Num(x) + ", z " + Num(z) + ")";
}

void CheckSectors(const Room& room, const std::string& roomText, Findings& found) {
    const SectorGrid& grid = room.Grid;
    for (int x = 1; x <= grid.SectorsX; ++x)
        for (int z = 1; z <= grid.SectorsZ; ++z) {
            // Sectors are stored column by column along z: with SectorsZ = 10, sector (x 4, z 7)
            // is 3 * 10 + 6 = 36. Both arrays share this layout.
            const int index = (x - 1) * grid.SectorsZ + (z - 1);
            const LevelSector& sector = grid.Sectors[index];
            const RoomSector& shapes = room.RoomSectors[index];
            // Game heights grow downward.
            if (sector.Ceiling > sector.Floor)
                found.Add(SectorText(roomText, x, z),
                          "its ceiling (" + Num(ToEditorHeight(sector.Ceiling)) +
                              ") is below its floor (" + Num(ToEditorHeight(sector.Floor)) + ")");
            if (!ShapeInTable(shapes.FloorShape))
                found.Add(SectorText(roomText, x, z),
                          "floor shape " + Num(shapes.FloorShape) + " outside 1..16");
            if (!ShapeInTable(shapes.CeilingShape))
                found.Add(SectorText(roomText, x, z),
                          "ceiling shape " + Num(shapes.CeilingShape) + " outside 1..16");
        }
}

// A portal view stands on its anchor sector (build_driver's portal shapes
// reach on from there; a room shrunk after the portal was placed can leave
// the anchor outside it).
void CheckPortal(const Project& project, int roomNumber, const Room& room, int p,
                 const std::string& roomText, Findings& found) {
    const PortalView& view = room.Portals[p - 1];
    const std::string where = roomText + ", portal " + Num(p);
    // The tests are independent, so one portal can add up to four lines.
    if (view.Side < 1 || view.Side > 6)
        found.Add(where, "side " + Num(view.Side) + " is none of 1 to 6, so it faces no way");
    if (view.TargetRoom < 1 || view.TargetRoom > project.RoomCount ||
        view.TargetRoom == roomNumber)
        found.Add(where, "leads to room " + Num(view.TargetRoom) +
                             ", not another of the project's rooms 1 to " +
                             Num(project.RoomCount));
    if (view.Width < 1 || view.Height < 1)
        found.Add(where, Num(view.Width) + " x " + Num(view.Height) + " sectors, not a portal");
    if (view.AnchorX < 1 || view.AnchorZ < 1 || view.AnchorX > room.Grid.SectorsX ||
        view.AnchorZ > room.Grid.SectorsZ)
        found.Add(where, "stands on sector (x " + Num(view.AnchorX) + ", z " + Num(view.AnchorZ) +
                             "), outside the room's " + Num(room.Grid.SectorsX) + " x " +
                             Num(room.Grid.SectorsZ));
}

void CheckRoom(const Project& project, int roomNumber, Findings& found) {
    const Room& room = project.Rooms[roomNumber - 1];
    const std::string roomText = "room " + Num(roomNumber);
    if (room.Grid.SectorsX < 1 || room.Grid.SectorsZ < 1 || room.Grid.SectorsX > MaxRoomSide ||
        room.Grid.SectorsZ > MaxRoomSide)
        found.Add(roomText, Num(room.Grid.SectorsX) + " x " + Num(room.Grid.SectorsZ) +
                                " sectors; a room has 1 to 32 along each side");
    // Compared as game heights, where the larger value is the lower one; equal heights pass. The
    // message prints the stored values unconverted.
    if (ToGameHeight(room.DefaultCeiling) > ToGameHeight(room.DefaultFloor))
        found.Add(roomText, "its top (" + Num(room.DefaultCeiling) + ") is below its bottom (" +
                                Num(room.DefaultFloor) + ")");
    // An oversized grid has been reported above and its sectors are not read. A side below 1 needs
    // no test here, since the sector loops then run zero times.
    if (room.Grid.SectorsX <= MaxRoomSide && room.Grid.SectorsZ <= MaxRoomSide)
        CheckSectors(room, roomText, found);
    if (room.PortalCount < 0 || room.PortalCount > MaxPortalViews) {
        found.Add(roomText, Num(room.PortalCount) + " portals, more than " + Num(MaxPortalViews));
        // Leaving here keeps the loop below from indexing Portals with a count outside its limit.
        return;
    }
    for (int p = 1; p <= room.PortalCount; ++p)
        CheckPortal(project, roomNumber, room, p, roomText, found);
}

} // namespace

std::vector<std::string> ProjectDamage(const Project& project, const std::string& path) {
    Findings found;
    found.File = path.empty() ? "Project: " : "Project file " + path + ": ";
    // The second bound keeps a damaged RoomCount from indexing Rooms past MaxProjectRooms.
    for (int r = 1; r <= project.RoomCount && r <= MaxProjectRooms; ++r)
        CheckRoom(project, r, found);
    // A member of a local is not moved implicitly on return, so without std::move the lines would
    // be copied.
    return std::move(found.Lines);
}

void RefuseDamagedProject(const Project& project, const std::string& path) {
    const std::vector<std::string> lines = ProjectDamage(project, path);
    if (lines.empty())
        return;
    std::string text;
    // The newline goes before every line but the first, so the message has none at its end.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    throw IoError(text);
}

uint16_t FloorDataIndexOfShapes(const RoomSector& shapes, uint16_t stored) {
    if (!ShapeInTable(shapes.FloorShape) || !ShapeInTable(shapes.CeilingShape))
        return stored;
    const uint16_t floor = ShapeTable.Entries[shapes.FloorShape - 1].SlopeId;
    const uint16_t ceiling = ShapeTable.Entries[shapes.CeilingShape - 1].SlopeId;
    // Slope ids index both dimensions of the grid, so one above 8 falls back to the stored index
    // rather than being looked up.
    if (floor > 8 || ceiling > 8)
        return stored;
    return FloorDataIndexGrid[floor][ceiling];
}
