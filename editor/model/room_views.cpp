/*
 * Paints a room into the palette images of a RoomViews, using the shape tiles cut from two bitmap
 * strips. CreateRoomViews sizes the images and attaches the palettes, and the draw functions then
 * fill them as often as needed. DrawTopView and DrawSectionViews start from a fresh grid, so each
 * can be repeated on the same images, while DrawPortalViews paints over what is there and has to
 * follow DrawTopView. Sector data is reached through RoomSectorIndex, which turns a 1-based (x, z)
 * into an array entry or refuses it. On screen z grows upwards in the top view and to the left in
 * the left/right view.
 */
#include "room_views.h"

#include "../../images/zolgraph.h"
#include "../../level/io_error.h"
#include "../../level/sector_helpers.h"

#include <algorithm>
#include <cstring>

int RoomColumnsX(const Room& room) {
    return std::min<int>(room.Grid.SectorsX, MaxRoomSide);
}
int RoomRowsZ(const Room& room) {
    return std::min<int>(room.Grid.SectorsZ, MaxRoomSide);
}

int RoomSectorIndex(const Room& room, int x, int z) {
    // The range test uses the capped counts, but the stride below is the stored SectorsZ, which
    // may be larger. That is why the result is checked against MaxSectors again.
    if (x < 1 || x > RoomColumnsX(room) || z < 1 || z > RoomRowsZ(room))
        return -1;
    // Sectors are stored column by column with z running fastest: with SectorsZ 10, sector (3, 4)
    // is entry 2 * 10 + 3 = 23.
    const int index = (x - 1) * room.Grid.SectorsZ + (z - 1);
    return index < static_cast<int>(MaxSectors) ? index : -1;
}

namespace {

constexpr int TileSize = 16;

// Cuts tile `slot` (0 = top of the strip) into a new 16 x 16 image.
void CutTile(const IndexedImage& strip, int slot, IndexedImage& tile) {
    CreateImage(tile, TileSize, TileSize);
    const int top = TileSize * slot;
    BlitBlock(strip, tile, 0, top, TileSize - 1, top + TileSize, 0, 0);
}

void LoadStrip(const std::string& path, IndexedImage (&tiles)[ShapeCount + 1], bool reversed) {
    IndexedImage strip{};
    LoadBmp8(path, strip);
    // A larger strip is accepted and its surplus ignored. The test comes before the first tile is
    // cut, and the strip has to be freed by hand on this path because the throw skips the
    // FreeImage at the end.
    if (strip.Width < TileSize || strip.Height < TileSize * ShapeTileCount) {
        FreeImage(strip);
        throw IoError(path + ": not a strip of ten 16 x 16 tiles");
    }
    // Shape 1 takes slot 0 of the floor strip but slot 9 of the reversed ceiling strip; shape 10
    // takes slot 9 and slot 0.
    for (int s = 1; s <= ShapeTileCount; ++s)
        CutTile(strip, reversed ? ShapeTileCount - s : s - 1, tiles[s]);
    // The back/front slopes look like the left/right ones seen from the side.
    for (int s = ShapeTileCount + 1; s <= ShapeCount; ++s) {
        // Each of these shapes gets an image of its own instead of sharing the earlier one's,
        // since FreeRoomTiles releases every slot separately.
        CreateImage(tiles[s], TileSize, TileSize);
        CopyImage(tiles[s - 6], tiles[s]);
    }
    FreeImage(strip);
}

void AttachPalette(IndexedImage& image, uint8_t* buffer, const uint8_t* palette) {
    if (palette == nullptr) {
        image.Palette = nullptr;
        return;
    }
    std::memcpy(buffer, palette, 768);
    image.Palette = buffer;
}

// The palettes belong to RoomViews; detach them before the image library
// releases an image's buffers.
void DetachPalettes(RoomViews& views) {
    // Stamp is left out because CreateRoomViews attaches no palette to it.
    views.Top.Palette = nullptr;
    views.LeftRight.Palette = nullptr;
    views.BackFront.Palette = nullptr;
}

const IndexedImage* Tile(const IndexedImage (&tiles)[ShapeCount + 1], int shape) {
    // Shape 0 and damaged values give no tile, so the caller draws only the solid stack.
    if (shape < 1 || shape > ShapeCount)
        return nullptr;
    return &tiles[shape];
}

// One sector's column of a section view: the floor as solid tiles stacked from
// the bottom plus its shape tile, the ceiling as solid tiles hanging from the
// top plus its shape tile. Linked sectors show their shape tile OR-ed, which
// gives it other colours than the XOR-ed unlinked ones.
void DrawSectorColumn(const Room& room, const RoomTiles& tiles, int x, int z, int pixelX,
                      IndexedImage image) {
    const int index = RoomSectorIndex(room, x, z);
    if (index < 0)
        return;
    const LevelSector& sector = room.Grid.Sectors[index];
    const RoomSector& shapes = room.RoomSectors[index];

    const uint8_t hF = ToEditorHeight(sector.Floor);
    const uint8_t hC = ToEditorHeight(sector.Ceiling);
    // One tile stands for four height units; the remainder is not drawn here.
    const int floorTiles = hF / 4;
    // The cast wraps 255 to 0 before the division, so the count stays within 0..63: hC 19 gives 63
    // - 5 = 58 tiles, hC 255 gives 63.
    const int ceilingTiles = 63 - static_cast<uint8_t>(hC + 1) / 4;

    // y is lowered before each tile is drawn, so the first lands at 1025 - 16 = 1009. With hF 8
    // the solid tiles are at 1009 and 993 and the shape tile at 977; with the largest count, 63,
    // the shape tile still fits at 1.
    int y = SectionHeight - 1;
    for (int i = 0; i < floorTiles; ++i) {
        y -= SectionCell;
        BlitXor(tiles.Floor[1], image, pixelX, y);
    }
    y -= SectionCell;
    if (const IndexedImage* tile = Tile(tiles.Floor, shapes.FloorShape)) {
        if (sector.RoomBelow != 255 || shapes.LinkKind == 2)
            BlitOr(*tile, image, pixelX, y);
        else
            BlitXor(*tile, image, pixelX, y);
    }

    // Here y moves after each tile, so it already points at the shape tile's place when the loop
    // ends, at most 1 + 63 * 16 = 1009.
    y = 1;
    for (int i = 0; i < ceilingTiles; ++i) {
        BlitXor(tiles.Ceiling[1], image, pixelX, y);
        y += SectionCell;
    }
    if (const IndexedImage* tile = Tile(tiles.Ceiling, shapes.CeilingShape)) {
        if (sector.RoomAbove != 255 && shapes.LinkKind == 1)
            BlitOr(*tile, image, pixelX, y);
        else
            BlitXor(*tile, image, pixelX, y);
    }
}

// Takes 64-bit values so that adding a size to a far-off position cannot overflow before the
// clipping.
void FillClipped(IndexedImage image, int64_t x, int64_t y, int64_t width, int64_t height,
                 uint8_t colour) {
    if (!ImageIsValid(image))
        return;
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + width, image.Width);
    const int64_t bottom = std::min<int64_t>(y + height, image.Height);
    // A negative width would turn into a huge size in memset. An empty height needs no test, as
    // the loop then does not run.
    if (left >= right)
        return;
    for (int64_t row = top; row < bottom; ++row)
        std::memset(image.Pixels + row * image.Width + left, colour,
                    static_cast<std::size_t>(right - left));
}

} // namespace

void LoadRoomTiles(const std::string& floorStrip, const std::string& ceilingStrip,
                   RoomTiles& tiles) {
    // Both sets go first, so a failure in the floor strip leaves no tiles at all, while one in the
    // ceiling strip leaves the new floor tiles loaded.
    FreeRoomTiles(tiles);
    LoadTileStrip(floorStrip, false, tiles);
    LoadTileStrip(ceilingStrip, true, tiles);
}

void LoadTileStrip(const std::string& path, bool ceiling, RoomTiles& tiles) {
    // The flag picks both the target array and the reversed order, so the two cannot disagree.
    LoadStrip(path, ceiling ? tiles.Ceiling : tiles.Floor, ceiling);
}

void FreeRoomTiles(RoomTiles& tiles) {
    for (int s = 0; s <= ShapeCount; ++s) {
        FreeImage(tiles.Floor[s]);
        FreeImage(tiles.Ceiling[s]);
    }
}

bool RoomTilesLoaded(const RoomTiles& tiles) {
    for (int s = 1; s <= ShapeCount; ++s)
        if (!ImageIsValid(tiles.Floor[s]) || !ImageIsValid(tiles.Ceiling[s]))
            return false;
    return true;
}

void CreateRoomViews(const Room& room, const uint8_t* palette, RoomViews& views) {
    DetachPalettes(views);
    const int columnsX = RoomColumnsX(room);
    const int rowsZ = RoomRowsZ(room);
    NewGridImage(TopCell, TopCell, rowsZ, columnsX, ViewLine, ViewBackground, views.Top);
    NewGridImage(SectionCell, SectionCell, SectionRows, rowsZ, ViewLine, ViewBackground,
                 views.LeftRight);
    NewGridImage(SectionCell, SectionCell, SectionRows, columnsX, ViewLine, ViewBackground,
                 views.BackFront);
    // One pixel smaller than a cell, so stamping a sector leaves the grid lines visible.
    CreateImage(views.Stamp, TopCell - 1, TopCell - 1);
    // The images now point into this very RoomViews. A copied or moved one would still point at
    // the palettes of the object it came from.
    AttachPalette(views.Top, views.Palettes[0], palette);
    AttachPalette(views.LeftRight, views.Palettes[1], palette);
    AttachPalette(views.BackFront, views.Palettes[2], palette);
}

void FreeRoomViews(RoomViews& views) {
    DetachPalettes(views);
    FreeImage(views.Top);
    FreeImage(views.LeftRight);
    FreeImage(views.BackFront);
    FreeImage(views.Stamp);
}

void DrawTopView(const Room& room, RoomViews& views) {
    const int columnsX = RoomColumnsX(room);
    const int rowsZ = RoomRowsZ(room);
    // Redrawing the grid also wipes the portal rectangles of an earlier DrawPortalViews.
    DrawGrid(TopCell, TopCell, rowsZ, columnsX, ViewLine, ViewBackground, views.Top);
    for (int x = 1; x <= columnsX; ++x) {
        for (int z = 1; z <= rowsZ; ++z) {
            const int index = RoomSectorIndex(room, x, z);
            if (index < 0)
                continue;
            const LevelSector& sector = room.Grid.Sectors[index];
            ClearImage(views.Stamp, sector.Floor == sector.Ceiling ? ViewLine : ViewBackground);
            // The leading 1 steps over the grid line, and rowsZ - z puts the highest z at the top:
            // with ten rows, z 10 is stamped at y 1 and z 1 at y 181.
            BlitImage(views.Stamp, views.Top, 1 + TopCell * (x - 1), 1 + TopCell * (rowsZ - z));
        }
    }
}

void DrawSectionViews(const Room& room, const RoomTiles& tiles, int sliceX, int sliceZ,
                      RoomViews& views) {
    const int columnsX = RoomColumnsX(room);
    const int rowsZ = RoomRowsZ(room);

    // The grid has to be renewed before the tiles are drawn: they are XOR-ed in, so drawing the
    // same section twice would cancel it out.
    DrawGrid(SectionCell, SectionCell, SectionRows, rowsZ, ViewLine, ViewBackground,
             views.LeftRight);
    if (sliceX >= 1 && sliceX <= columnsX)
        for (int z = 1; z <= rowsZ; ++z)
            DrawSectorColumn(room, tiles, sliceX, z, SectionCell * (rowsZ - z), views.LeftRight);

    DrawGrid(SectionCell, SectionCell, SectionRows, columnsX, ViewLine, ViewBackground,
             views.BackFront);
    if (sliceZ >= 1 && sliceZ <= rowsZ)
        for (int x = 1; x <= columnsX; ++x)
            DrawSectorColumn(room, tiles, x, sliceZ, 1 + SectionCell * (x - 1), views.BackFront);
}

PortalRect PortalViewRect(const PortalView& portal, int topViewHeight) {
    // Read as unsigned 16-bit values, so the sizes are never negative and at most 20 * 65535,
    // which fits an int.
    const int w = static_cast<uint16_t>(portal.Width);
    const int h = static_cast<uint16_t>(portal.Height);
    PortalRect rect{};
    // Sides 3 and 4 give a strip one cell wide running along z, sides from 5 a full w by h area,
    // and the rest a strip one cell high running along x. Width 2 on side 1 makes 39 x 20 pixels.
    if (portal.Side == 3 || portal.Side == 4) {
        rect.Width = TopCell;
        rect.Height = TopCell * w - 1;
    } else if (portal.Side >= 5) {
        rect.Width = TopCell * w - 1;
        rect.Height = TopCell * h;
    } else {
        rect.Width = TopCell * w - 1;
        rect.Height = TopCell;
    }
    // Clamped so that any stored anchor stays far outside rather than wrapping.
    const int64_t anchorX = std::clamp<int64_t>(portal.AnchorX, -100000, 100000);
    const int64_t anchorZ = std::clamp<int64_t>(portal.AnchorZ, -100000, 100000);
    rect.X = static_cast<int>(TopCell * (anchorX - 1) + 1);
    // Counts up from the bottom edge to match DrawTopView: with a height of 202, AnchorZ 1 gives
    // 202 - 0 - 21 = 181 and AnchorZ 2 gives 161.
    rect.Y = static_cast<int>(topViewHeight - TopCell * (anchorZ - 1) - (TopCell + 1));
    return rect;
}

void DrawPortalViews(const Room& room, RoomViews& views) {
    // Caps a damaged count at the array's size; a negative one paints nothing.
    const int count = std::min(room.PortalCount, MaxPortalViews);
    for (int i = 0; i < count; ++i) {
        const PortalRect rect = PortalViewRect(room.Portals[i], static_cast<int>(views.Top.Height));
        FillClipped(views.Top, rect.X, rect.Y, rect.Width, rect.Height, ViewPortal);
    }
}
