#include "check_context.h"
#include "check_rules.h"

#include "floor_data_list.h"
#include "trigger_actions.h"

namespace check {
namespace {

bool BoxIndexValid(const CheckContext& c, uint16_t box) {
    if (c.image.LevelVersion >= LevelVersionTr3) {
        // TR3 keeps the material in bits 0-3 and the box in bits 4-14.
        const unsigned index = (box >> 4) & 0x7FF;
        return index == 0x7FF || index < c.boxes;
    }
    return box == 0xFFFF || box < c.boxes;
}

void CheckFloorDataList(CheckContext& c, std::size_t start, int r, int s) {
    if (c.listChecked[start])
        return;
    c.listChecked[start] = 1;
    const LevelImage& image = c.image;
    FloorDataList& list = c.list;
    ReadFloorDataList(std::data(image.FloorData), c.floorData, start, image.LevelVersion, list);
    // Only a fault needs the place: a level holds thousands of sound lists.
    const auto where = [start] { return "the list at word " + Num((long long)start) + ": "; };
    if (!list.Fault.empty())
        c.Fault("floor data", (long long)list.FaultAt, where() + list.Fault, r, s);
    // TR1 and TR2 read the function from bits 0 to 7 and stop the game on a
    // number they do not know; only TR3 reads bits 0 to 4 and gives bits 5
    // to 7 a meaning of their own.
    if (image.LevelVersion < LevelVersionTr3)
        for (const FloorDataEntry& e : list.Entries)
            if (const uint16_t setup = image.FloorData[e.At]; setup & 0xE0)
                c.Fault("floor data", (long long)e.At,
                        where() + "floor data function " + Num(setup & 0xFF) +
                            " in setup word " + HexWord(setup) +
                            ", which the game does not have: it reads bits 0 to 7 as the "
                            "function",
                        r, s);
    for (std::size_t at : list.Portals) {
        const uint16_t to = image.FloorData[at];
        if (!c.RoomExists(to))
            c.Fault("floor data", (long long)at, where() + "a portal to room " + Num(to + 1) +
                                                     ", the level has " + RoomRange(c.rooms), r, s);
    }
    for (const FloorDataAction& a : list.Actions) {
        if (TriggerActionNamesItem(a.Action)) {
            if ((std::size_t)a.Operand >= c.items)
                c.Fault("floor data", (long long)a.At, where() + "a trigger names item " +
                                                           Num(a.Operand) + ", the level has " +
                                                           Num((long long)c.items) + " items", r, s);
        } else if (TriggerActionNamesCamera(a.Action)) {
            if ((std::size_t)a.Operand >= c.cameras)
                c.Fault("floor data", (long long)a.At, where() + "a trigger names camera " +
                                                           Num(a.Operand) + ", the level has " +
                                                           Num((long long)c.cameras) + " cameras", r, s);
            else if (a.Action == TriggerActionCurrent)
                c.sinkCameras[a.Operand] = 1;
        }
    }
}

void CheckSectorLinks(CheckContext& c, const LevelSector& sector, int r, int si) {
    const struct {
        uint8_t room;
        const char* name;
    } links[] = {{sector.RoomBelow, "room below"}, {sector.RoomAbove, "room above"}};
    for (const auto& link : links) {
        if (link.room == 255)
            continue;
        if (!c.RoomExists(link.room))
            c.Fault("sector", -1, std::string("its ") + link.name + " is room " +
                                      Num(link.room + 1) + ", the level has " + RoomRange(c.rooms),
                    r, si);
        // The games follow the links down (or up) until a sector has none:
        // a room linked to itself never ends the walk, and the game hangs.
        else if (link.room == r)
            c.Fault("sector", -1, std::string("its ") + link.name + " is its own room", r, si);
    }
}

} // namespace

void CheckRoomSectors(CheckContext& c, int r) {
    const SectorGrid& grid = c.image.Rooms[r].Grid;
    const std::size_t wanted = std::size_t(grid.SectorsZ) * grid.SectorsX;
    // The games look up every position in the room's grid; with no sector
    // there they read outside it.
    if (wanted == 0)
        c.Fault("sector", -1, "the room has no sectors (" + Num(grid.SectorsX) + " x " +
                                  Num(grid.SectorsZ) + ")", r);
    if (wanted > std::size(grid.Sectors))
        c.Fault("sector", -1, Num(grid.SectorsX) + " x " + Num(grid.SectorsZ) +
                                  " sectors, beyond the " +
                                  Num((long long)std::size(grid.Sectors)) + " a room holds", r);
    const std::size_t sectors = std::min<std::size_t>(wanted, std::size(grid.Sectors));
    for (std::size_t s = 0; s < sectors; ++s) {
        const LevelSector& sector = grid.Sectors[s];
        const int si = static_cast<int>(s);
        if (sector.FloorDataIndex != 0) {
            if (sector.FloorDataIndex >= c.floorData)
                c.Fault("sector", -1, "floor data index " + Num(sector.FloorDataIndex) +
                                          " is beyond the " + Num((long long)c.floorData) +
                                          " words of floor data", r, si);
            else
                CheckFloorDataList(c, sector.FloorDataIndex, r, si);
        }
        CheckSectorLinks(c, sector, r, si);
        if (!BoxIndexValid(c, sector.BoxIndex))
            c.Fault("sector", -1, "box index " + Num(sector.BoxIndex) +
                                      " names no box, the level has " + Num((long long)c.boxes) +
                                      " boxes", r, si);
    }
}

} // namespace check
