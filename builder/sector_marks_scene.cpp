/*
 * Draws marks for a room's sectors by appending to the scene's lines and triangles, leaving what
 * is already there. For each sector, ColourOf decides whether it is marked and how; four raised
 * corner points are then built from the floor's height and used for the outline and, where the
 * sector triggers the selected item, for the fill.
 */
#include "sector_marks_scene.h"

#include "item_placement.h"

#include "../editor/model/items_rooms.h"

namespace {

// Marks float this far above the floor, so it does not hide them, and take
// the floor's height this far inside the sector, where it is the sector's own.
constexpr float Lift = 12.0f;
constexpr int64_t Inset = 8;

// The order of the tests is the priority: a climbable sector with a trigger gets TriggerColour.
// Null means no mark.
const MarkColour* ColourOf(const SectorFunctionMark& mark) {
    if (mark.TriggersSelected)
        return &TriggersSelectedColour;
    if (mark.Trigger)
        return &TriggerColour;
    if (mark.Kills)
        return &KillColour;
    if (mark.Climb)
        return &ClimbColour;
    if (mark.Monkey)
        return &MonkeyColour;
    return nullptr;
}

} // namespace

void AppendSectorMarks(Scene& scene, const Room& room,
                       const std::vector<SectorFunctionMark>& marks) {
    const int nx = room.Grid.SectorsX, nz = room.Grid.SectorsZ;
    const RoomArea area = AreaOfRoom(room);
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            const std::size_t index = std::size_t(x) * std::size_t(nz) + std::size_t(z);
            // The index grows by one with each sector, so once it passes the end no later sector
            // has a mark either.
            if (index >= marks.size())
                return;
            const MarkColour* colour = ColourOf(marks[index]);
            const LevelSector& sector = room.Grid.Sectors[index];
            // Heights grow downward, so a floor at or above the ceiling leaves no open space.
            if (!colour || sector.Floor <= sector.Ceiling)
                continue;
            const int64_t x0 = area.X0 + int64_t(x) * 1024, z0 = area.Z0 + int64_t(z) * 1024;
            // Corners around the sector, each at the floor's height there.
            const int64_t cx[4] = {x0, x0 + 1024, x0 + 1024, x0};
            const int64_t cz[4] = {z0, z0, z0 + 1024, z0 + 1024};
            // For x0 = 2048 the corners are drawn at 2048 and 3072, but heights are read at 2056
            // and 3064, because 3072 already belongs to the next sector.
            const int64_t ix[4] = {x0 + Inset, x0 + 1024 - Inset, x0 + 1024 - Inset, x0 + Inset};
            const int64_t iz[4] = {z0 + Inset, z0 + Inset, z0 + 1024 - Inset, z0 + 1024 - Inset};
            SceneLinePoint p[4];
            for (int k = 0; k < 4; ++k)
                p[k] = SceneLinePoint{float(cx[k]), float(RoomFloorY(room, ix[k], iz[k])) - Lift,
                                      float(cz[k]), colour->R,
                                      colour->G,    colour->B};
            for (int k = 0; k < 4; ++k) {
                scene.Lines.push_back(p[k]);
                // The remainder joins the last corner to the first, closing the outline with four
                // segments.
                scene.Lines.push_back(p[(k + 1) % 4]);
            }
            if (!marks[index].TriggersSelected)
                continue;
            const auto corner = [&](const SceneLinePoint& q) {
                return SceneVertex{q.X, q.Y, q.Z, 0, 0, 1, q.R, q.G, q.B, 0};
            };
            // Two triangles split the square along the diagonal from corner 0 to corner 2.
            for (int k : {0, 1, 2, 0, 2, 3})
                scene.Triangles.push_back(corner(p[k]));
        }
}
