#pragma once

// What the room editor's clicks do to the current room: walls and open floor
// from the top view, the portal view list, and the floor and ceiling edits of
// the two section views. The window reads its controls into these records and
// calls the operations; they know nothing of the widgets. Positions that fall
// outside the room's grid (the image borders) and slots beyond the used ones
// are never touched.

#include "project.h"

#include <cstdint>
#include <string>

// ---- top view

// The sector under a top view pixel; false on the border lines and outside.
bool TopViewSector(const Room& room, int imageHeight, int px, int py, int& x, int& z);

// Replaces the sector's game record: a wall (floor at the default ceiling) for
// the left button, open floor at the room's defaults otherwise. The sector's
// shapes, textures and lights stay.
void SetTopViewSector(Room& room, int x, int z, bool left);

// ---- portal views

// The message for a target room that is the current room or not in use, or "".
std::string PortalTargetError(const Project& project, int targetRoom);

struct PortalValues {
    int Side;       // 1..6
    int TargetRoom; // 1-based
    int Width;
    int Height;
};

// Appends a view anchored at (1, 1); false (nothing changed) when all slots are
// in use.
bool AppendPortalView(Room& room, const PortalValues& values);
// Rewrites side, target and size of a used entry; false for any other index.
bool ReplacePortalView(Room& room, int index, const PortalValues& values);
// Drops the last used entry (its slot keeps its bytes); false when none is used.
bool RemoveLastPortalView(Room& room);
// Moves a used entry's anchor to the sector; false for any other index.
bool PlacePortalView(Room& room, int index, int x, int z);

// ---- section views

enum class SectionView { LeftRight, BackFront };

// The view's controls at the moment of a click. Textures as shown (the stored
// number plus one), lights as stored; rows front, back, left, right, top (the
// floor or ceiling surface).
struct SectionPanel {
    int32_t FloorTextures[5];
    int32_t FloorLights[5];
    int32_t CeilingTextures[5];
    int32_t CeilingLights[5];
    int Above; // the link fields: 1-based rooms, 0 for none
    int Side;
    int Below;
};

// The message for the first invalid link field (above, side, below), or "".
std::string SectionLinkError(const Project& project, const SectionPanel& panel);

// The sector position along the view (z for left/right, x for back/front) and
// the height row (1 = lowest) under a pixel, as the caption reports them.
int SectionPosition(SectionView view, int imageWidth, int px);
int SectionRow(int imageHeight, int py);

struct SectionEdit {
    SectionView View;
    int Slice;     // x of the left/right view, z of the back/front view
    int RunLength; // slices edited from Slice on
    int Position;  // z of the left/right view, x of the back/front view
    int Row;       // height row, 1..64
    uint8_t Shape; // 1..16
    int32_t LinkMode;
    bool Floor;      // left button
    bool Ceiling;    // right button
    bool Appearance; // Ctrl: textures and lights only
};

// Applies a floor and/or ceiling edit to each sector of the run that lies in
// the grid; returns the number of sectors edited. Heights wrap in 8 bits.
int ApplySectionEdit(Room& room, const SectionEdit& edit, const SectionPanel& panel);

// A sector read back into a panel: textures shown plus one, lights, the link
// fields as the sector's LinkKind names them (255 shows as 0), and LinkKind.
struct SectorPick {
    SectionPanel Panel;
    int32_t LinkMode;
};
bool PickSector(const Room& room, int x, int z, SectorPick& pick);
