/*
 * Combines two records of one sector: the grid gives heights and neighbour rooms, the room's own
 * sector gives the link kind.
 */
#include "wall_sector.h"

#include "room_views.h"

bool IsWallSector(const Room& room, int x, int z) {
    const int index = RoomSectorIndex(room, x, z);
    if (index < 0)
        return false;
    const LevelSector& sector = room.Grid.Sectors[index];
    const bool sidePortal = room.RoomSectors[index].LinkKind == 2;
    return sector.Floor == sector.Ceiling && !sidePortal && sector.RoomBelow == 255 &&
           sector.RoomAbove == 255;
}
