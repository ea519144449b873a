/*
 * Turns clicks in the room views into changes to one room's records. Pixels are first converted to
 * 1-based sector positions and height rows, and the edits then find the sector through
 * RoomSectorIndex, where a negative result means outside the grid. The game record in Grid.Sectors
 * and the editor record in RoomSectors share that index, and a section edit keeps the two in step.
 * The edits do not check room numbers themselves, so a caller has to ask PortalTargetError or
 * SectionLinkError first.
 */
#include "room_edits.h"

#include "room_views.h"

#include <algorithm>

namespace {

// Panel rows (front, back, left, right, surface) to the texture slots; the
// light slots are in row order already.
constexpr int TextureSlot[5] = {TexFront, TexBack, TexLeft, TexRight, TexSurface};

// Rooms are 1-based here, so the upper bound lets 0, the panel's "no room", through.
bool InvalidRoom(const Project& project, int room) {
    return room == project.CurrentRoom || room > project.RoomCount;
}

// The grid is indexed by both slopes, 0 to 8 each; a larger id on either side gives 0, no floor
// data.
uint16_t FloorDataIndexOf(const RoomSector& shapes) {
    if (shapes.FloorSlope > 8 || shapes.CeilingSlope > 8)
        return 0;
    return FloorDataIndexGrid[shapes.FloorSlope][shapes.CeilingSlope];
}

// Panel rooms are 1-based and stored ones 0-based: 3 becomes 2, and 0 wraps to 255, no room. Only
// mode 1 links vertically; any other mode keeps the side room in RoomAbove and clears RoomBelow.
void SetLinks(LevelSector& sector, RoomSector& shapes, const SectionPanel& panel, int32_t mode) {
    if (mode == 1) {
        sector.RoomBelow = static_cast<uint8_t>(panel.Below - 1);
        sector.RoomAbove = static_cast<uint8_t>(panel.Above - 1);
    } else {
        sector.RoomBelow = 255;
        sector.RoomAbove = static_cast<uint8_t>(panel.Side - 1);
    }
    shapes.LinkKind = mode;
}

void EditFloor(LevelSector& sector, RoomSector& shapes, const SectionEdit& edit,
               const SectionPanel& panel, uint8_t height) {
    if (!edit.Appearance) {
        // Heights count upward from the bottom while game heights grow downward, hence 127 minus
        // the height: 8 is stored as 119.
        sector.Floor = static_cast<int8_t>(static_cast<uint8_t>(127 - height));
        sector.BoxIndex = 0xFFFF;
        // Game heights grow downward: a floor above the ceiling pushes it up.
        if (sector.Floor < sector.Ceiling)
            sector.Ceiling = static_cast<int8_t>(sector.Floor - 4);
        shapes.FloorShape = edit.Shape;
        shapes.FloorSlope = static_cast<uint8_t>(ShapeTable.Entries[edit.Shape - 1].SlopeId);
        // Must follow the new slope, since the index combines it with the ceiling slope already in
        // the sector.
        sector.FloorDataIndex = FloorDataIndexOf(shapes);
        SetLinks(sector, shapes, panel, edit.LinkMode);
    }
    for (int row = 0; row < 5; ++row) {
        // The panel shows the stored number plus one, so a shown 0 is stored as -1.
        shapes.FloorTextures[TextureSlot[row]] = panel.FloorTextures[row] - 1;
        shapes.FloorLights[row] = static_cast<uint8_t>(panel.FloorLights[row]);
    }
}

void EditCeiling(LevelSector& sector, RoomSector& shapes, const SectionEdit& edit,
                 const SectionPanel& panel, uint8_t height) {
    if (!edit.Appearance) {
        sector.Ceiling = static_cast<int8_t>(static_cast<uint8_t>(127 - height));
        // The mirror of the floor's rule: a ceiling lowered to 120 over a floor at 118 moves the
        // floor to 124.
        if (sector.Ceiling > sector.Floor)
            sector.Floor = static_cast<int8_t>(sector.Ceiling + 4);
        shapes.CeilingShape = edit.Shape;
        shapes.CeilingSlope = static_cast<uint8_t>(ShapeTable.Entries[edit.Shape - 1].SlopeId);
        sector.FloorDataIndex = FloorDataIndexOf(shapes);
        SetLinks(sector, shapes, panel, edit.LinkMode);
    }
    for (int row = 0; row < 5; ++row) {
        shapes.CeilingTextures[TextureSlot[row]] = panel.CeilingTextures[row] - 1;
        shapes.CeilingLights[row] = static_cast<uint8_t>(panel.CeilingLights[row]);
    }
}

} // namespace

// Rows are counted from the bottom edge, so z grows upward in the image. Once the pixel bounds
// pass, x and z are written even when the result is false.
bool TopViewSector(const Room& room, int imageHeight, int px, int py, int& x, int& z) {
    if (px < 0 || py < 0 || py > imageHeight)
        return false;
    x = px / TopCell + 1;
    z = (imageHeight - py) / TopCell + 1;
    return RoomSectorIndex(room, x, z) >= 0;
}

void SetTopViewSector(Room& room, int x, int z, bool left) {
    const int index = RoomSectorIndex(room, x, z);
    if (index < 0)
        return;
    LevelSector& sector = room.Grid.Sectors[index];
    sector.FloorDataIndex = 0;
    sector.BoxIndex = 0xFFFF;
    sector.RoomBelow = 255;
    sector.RoomAbove = 255;
    sector.Ceiling = static_cast<int8_t>(static_cast<uint8_t>(127 - room.DefaultCeiling));
    // A wall is a sector whose floor equals its ceiling, leaving no height between them. With
    // DefaultFloor 0, open floor is stored as 127.
    sector.Floor =
        left ? sector.Ceiling : static_cast<int8_t>(static_cast<uint8_t>(127 - room.DefaultFloor));
}

std::string PortalTargetError(const Project& project, int targetRoom) {
    return InvalidRoom(project, targetRoom) ? "Invalid Portal View Room number!" : "";
}

namespace {
// The count is capped at the array size, so a stored count that is too large cannot lead past
// Portals.
bool UsedPortal(const Room& room, int index) {
    return index >= 0 && index < std::min(room.PortalCount, MaxPortalViews);
}

// Leaves the anchor alone, so a replaced view stays where it was placed.
void SetPortalValues(PortalView& portal, const PortalValues& values) {
    portal.Side = static_cast<uint8_t>(values.Side);
    portal.TargetRoom = static_cast<uint16_t>(values.TargetRoom);
    portal.Width = values.Width;
    portal.Height = values.Height;
}
} // namespace

bool AppendPortalView(Room& room, const PortalValues& values) {
    const int n = std::max(room.PortalCount, 0);
    if (n >= MaxPortalViews)
        return false;
    room.PortalCount = n + 1;
    PortalView& portal = room.Portals[n];
    SetPortalValues(portal, values);
    // The slot may still hold the bytes of a removed view, so the anchor is set anew.
    portal.AnchorZ = 1;
    portal.AnchorX = 1;
    return true;
}

bool ReplacePortalView(Room& room, int index, const PortalValues& values) {
    if (!UsedPortal(room, index))
        return false;
    SetPortalValues(room.Portals[index], values);
    return true;
}

bool RemoveLastPortalView(Room& room) {
    if (room.PortalCount <= 0)
        return false;
    // A count above MaxPortalViews is first cut to it, so one removal always leaves a count within
    // the array.
    room.PortalCount = std::min(room.PortalCount, MaxPortalViews) - 1;
    return true;
}

bool PlacePortalView(Room& room, int index, int x, int z) {
    if (!UsedPortal(room, index) || RoomSectorIndex(room, x, z) < 0)
        return false;
    room.Portals[index].AnchorZ = z;
    room.Portals[index].AnchorX = x;
    return true;
}

// All three fields are checked whatever the link mode, including those SetLinks would not use.
std::string SectionLinkError(const Project& project, const SectionPanel& panel) {
    if (InvalidRoom(project, panel.Above))
        return "Invalid Room above number!";
    if (InvalidRoom(project, panel.Side))
        return "Invalid Room side number!";
    if (InvalidRoom(project, panel.Below))
        return "Invalid Room below number!";
    return "";
}

// In the left/right view z grows from the right edge leftward, so the pixel is measured from that
// side. The result is not bounded here; ApplySectionEdit skips positions outside the grid.
int SectionPosition(SectionView view, int imageWidth, int px) {
    if (view == SectionView::LeftRight)
        return (imageWidth - px) / SectionCell + 1;
    return px / SectionCell + 1;
}

int SectionRow(int imageHeight, int py) {
    return (imageHeight - py) / SectionCell + 1;
}

int ApplySectionEdit(Room& room, const SectionEdit& edit, const SectionPanel& panel) {
    if (edit.Row < 1 || edit.Row > SectionRows || edit.Shape < 1 || edit.Shape > ShapeCount)
        return 0;
    const bool leftRight = edit.View == SectionView::LeftRight;
    const int count = leftRight ? RoomColumnsX(room) : RoomRowsZ(room);
    if (edit.Slice < 1 || edit.Slice > count)
        return 0;

    // A row is four height units. For row 3 with Steps 1 the floor is at 12 - 5 + 1 = 8 and the
    // ceiling at 12 - 1 - 1 = 10, stored as 119 and 117.
    const uint8_t steps = ShapeTable.Entries[edit.Shape - 1].Steps;
    const uint8_t floorHeight = static_cast<uint8_t>(4 * edit.Row - 5 + steps);
    const uint8_t ceilingHeight = static_cast<uint8_t>(4 * edit.Row - 1 - steps);

    const uint8_t first = static_cast<uint8_t>(edit.Slice);
    // The run is cut at the room's last slice: Slice 3 with RunLength 4 ends at 6, or at 5 in a
    // room of five. RunLength 0 ends before it starts and edits nothing.
    int last = static_cast<uint8_t>(edit.Slice + edit.RunLength - 1);
    last = std::min(last, count);

    int edited = 0;
    for (int slice = first; slice <= last; ++slice) {
        const int index = leftRight ? RoomSectorIndex(room, slice, edit.Position)
                                    : RoomSectorIndex(room, edit.Position, slice);
        if (index < 0)
            continue;
        // The game record is a copy, written back after the edits, while shapes is a reference and
        // changes in place.
        LevelSector sector = room.Grid.Sectors[index];
        RoomSector& shapes = room.RoomSectors[index];
        // With both buttons the floor goes first, so the ceiling edit compares against the new
        // floor and has the last word on both heights.
        if (edit.Floor)
            EditFloor(sector, shapes, edit, panel, floorHeight);
        if (edit.Ceiling)
            EditCeiling(sector, shapes, edit, panel, ceilingHeight);
        room.Grid.Sectors[index] = sector;
        ++edited;
    }
    return edited;
}

// Reverses what ApplySectionEdit stores, so a picked panel can be applied elsewhere; pick is
// untouched when the sector is outside the grid.
bool PickSector(const Room& room, int x, int z, SectorPick& pick) {
    const int index = RoomSectorIndex(room, x, z);
    if (index < 0)
        return false;
    const LevelSector& sector = room.Grid.Sectors[index];
    const RoomSector& shapes = room.RoomSectors[index];
    for (int row = 0; row < 5; ++row) {
        pick.Panel.FloorTextures[row] = shapes.FloorTextures[TextureSlot[row]] + 1;
        pick.Panel.FloorLights[row] = shapes.FloorLights[row];
        pick.Panel.CeilingTextures[row] = shapes.CeilingTextures[TextureSlot[row]] + 1;
        pick.Panel.CeilingLights[row] = shapes.CeilingLights[row];
    }
    pick.LinkMode = shapes.LinkKind;
    // A stored 255 (no room) shows as 0.
    const int above = static_cast<uint8_t>(sector.RoomAbove + 1);
    const int below = static_cast<uint8_t>(sector.RoomBelow + 1);
    // RoomAbove serves both kinds of link, so LinkKind decides which field shows it; the unused
    // fields are set to 0 rather than left with old values.
    if (shapes.LinkKind == 1) {
        pick.Panel.Side = 0;
        pick.Panel.Above = above;
        pick.Panel.Below = below;
    } else {
        pick.Panel.Above = 0;
        pick.Panel.Below = 0;
        pick.Panel.Side = above;
    }
    return true;
}
