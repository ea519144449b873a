#include "sector_marks.h"

#include "room_views.h"

namespace {
int Sign(int v) {
    return (v > 0) - (v < 0);
}
} // namespace

SectorMark MarkOfSector(const Room& room, int x, int z) {
    SectorMark mark;
    const int index = RoomSectorIndex(room, x, z);
    if (index < 0)
        return mark;
    const LevelSector& level = room.Grid.Sectors[index];
    mark.Open = level.Floor != level.Ceiling;
    mark.FloorHeight = static_cast<uint8_t>(127 - level.Floor);
    const int shape = room.RoomSectors[index].FloorShape;
    if (shape < 1 || shape > ShapeTable.Count)
        return mark;
    // Corner heights A (south-west), B (south-east), C (north-east), D
    // (north-west); the floor is higher where the value is larger.
    // Read through the packed record, never through a pointer into it: its
    // corners are not aligned.
    const ShapeEntry& entry = ShapeTable.Entries[shape - 1];
    const int32_t h[4] = {entry.Corners[0], entry.Corners[1], entry.Corners[2], entry.Corners[3]};
    mark.DownhillX = -Sign((h[1] + h[2]) - (h[0] + h[3]));
    mark.DownhillZ = -Sign((h[2] + h[3]) - (h[0] + h[1]));
    return mark;
}
