#pragma once

// The room editor's three pictures: the top view (one 20-pixel cell per
// sector, portal views painted over it) and the two section views (one
// 16-pixel column per sector of a slice, 64 height cells stacked from the
// floor up and from the ceiling down with the shape tiles). Everything is
// drawn into IndexedImages from the Room; nothing here changes the Room.

#include "project.h"

#include <cstdint>
#include <string>

// Palette indexes of the views.
constexpr uint8_t ViewBackground = 209; // background and open sectors
constexpr uint8_t ViewLine = 253;       // grid lines and solid sectors
constexpr uint8_t ViewPortal = 247;     // portal view rectangles

constexpr int TopCell = 20;
constexpr int SectionCell = 16;
constexpr int SectionRows = 64;
constexpr int SectionHeight = SectionCell * SectionRows + 2; // 1026
constexpr int ShapeTileCount = 10;                           // tiles in each strip
constexpr int ShapeCount = 16;

// Floor[s] and Ceiling[s] for shapes s = 1..16 (index 0 unused); 16 x 16.
struct RoomTiles {
    IndexedImage Floor[ShapeCount + 1];
    IndexedImage Ceiling[ShapeCount + 1];
};

// Each view image points at its own palette copy kept here, so freeing an
// image never releases memory it did not allocate.
struct RoomViews {
    IndexedImage Top;
    IndexedImage LeftRight; // one column of sectors (fixed x), north on the left
    IndexedImage BackFront; // one row of sectors (fixed z), west on the left
    IndexedImage Stamp;     // 19 x 19, paints one top view cell
    uint8_t Palettes[3][768];
};

// The sector counts the views use: at most the grid's capacity, so a damaged
// count can never address past the sector arrays.
int RoomColumnsX(const Room& room);
int RoomRowsZ(const Room& room);

// The 0-based entry of sector (x, z) (1-based) in the room's sector arrays, or
// -1 when the sector lies outside the grid in use.
int RoomSectorIndex(const Room& room, int x, int z);

// Cuts the tiles out of the two strips (ten 16 x 16 tiles one below the other;
// the ceiling strip in reverse order); shapes 11..16 reuse the pictures of
// 5..10. Raises IoError when a strip cannot be read; the tiles of a strip
// that failed stay released.
void LoadRoomTiles(const std::string& floorStrip, const std::string& ceilingStrip,
                   RoomTiles& tiles);
// One strip: the floor tiles, or the ceiling tiles when `ceiling` is set.
void LoadTileStrip(const std::string& path, bool ceiling, RoomTiles& tiles);
void FreeRoomTiles(RoomTiles& tiles);
bool RoomTilesLoaded(const RoomTiles& tiles);

// Makes the four images for the room's size, each view with a copy of the
// palette (768 bytes, or none).
void CreateRoomViews(const Room& room, const uint8_t* palette, RoomViews& views);
void FreeRoomViews(RoomViews& views);

// Grid, then every sector's cell: 253 for a solid sector (floor at the
// ceiling), 209 for an open one.
void DrawTopView(const Room& room, RoomViews& views);

// Both section views: the left/right view for column sliceX, the back/front
// view for row sliceZ. A slice outside the grid draws only the grid.
void DrawSectionViews(const Room& room, const RoomTiles& tiles, int sliceX, int sliceZ,
                      RoomViews& views);

// Paints the room's portal views in use onto the top view.
void DrawPortalViews(const Room& room, RoomViews& views);

// The rectangle a portal view covers on a top view of the given height:
// top-left pixel and size.
struct PortalRect {
    int X, Y, Width, Height;
};
PortalRect PortalViewRect(const PortalView& portal, int topViewHeight);
