#pragma once

// The editor's data model: one Project of up to 80 rooms, each a grid of up
// to 32 x 32 sectors with shapes, textures, lights and portal views. The
// RoomSector, LevelSector and PortalView records are written raw to the
// project file, so their byte layouts are part of the file format.

#include "../../images/indexed_image.h"
#include "../../level/level_image.h"
#include "../../level/short_string.h"

#include <cstddef>
#include <cstdint>

constexpr int MaxProjectRooms = 80;
constexpr int MaxPortalViews = 20;
constexpr int MaxRoomSide = 32;

#pragma pack(push, 1)

struct RoomSector {
    uint8_t FloorShape;   // 1..16: ShapeTable entry + 1
    uint8_t CeilingShape; // 1..16
    uint8_t FloorSlope;   // SlopeId of the floor's shape
    uint8_t CeilingSlope; // SlopeId of the ceiling's shape
    // Front, back, top, left, right (the lights use another order).
    int32_t FloorTextures[5];
    uint8_t FloorLights[5]; // front, back, left, right, top
    // Front, back, bottom, left, right.
    int32_t CeilingTextures[5];
    uint8_t CeilingLights[5]; // front, back, left, right, bottom
    uint8_t Reserved1[4];
    int32_t LinkKind; // 1 = RoomBelow/RoomAbove; 2 = RoomAbove is the room beside
    uint8_t Reserved2[40];
};

// Indexes into RoomSector::FloorTextures / CeilingTextures.
enum : int { TexFront = 0, TexBack = 1, TexSurface = 2, TexLeft = 3, TexRight = 4 };
// Indexes into RoomSector::FloorLights / CeilingLights.
enum : int { LightFront = 0, LightBack = 1, LightLeft = 2, LightRight = 3, LightSurface = 4 };

struct PortalView {
    uint8_t Side;        // 1 north, 2 south, 3 west, 4 east, 5 ceiling, 6 floor
    uint16_t TargetRoom; // 1-based
    int32_t Width;       // sectors
    int32_t Height;      // sectors
    int32_t AnchorZ;     // 1-based
    int32_t AnchorX;     // 1-based
};

struct ShapeEntry {
    uint8_t Steps;
    int32_t Corners[8];
    uint16_t SlopeId;
    uint8_t Reserved[2];
};

struct ShapeTableRecord {
    uint8_t Count; // 16
    ShapeEntry Entries[16];
};

#pragma pack(pop)

static_assert(sizeof(RoomSector) == 102);
static_assert(sizeof(PortalView) == 19);
static_assert(sizeof(ShapeEntry) == 37);
static_assert(sizeof(ShapeTableRecord) == 593);

struct Room {
    IndexedImage Thumbnail; // never stored; rebuilt on load, create, clone, resize
    int32_t MapX;
    int32_t MapZ;
    ShortString<20> Name;
    uint8_t DefaultFloor;
    uint8_t DefaultCeiling;
    // Floor front, back, left, right, top; ceiling front, back, left, right,
    // bottom. 0-based; -1 means no face.
    int32_t DefaultTextures[10];
    uint8_t RoomLight;
    int32_t ItemLight;
    uint8_t Water;
    uint8_t WindRain;
    uint8_t Swamp;
    uint8_t Sky;
    uint8_t Reserved[2];
    RoomSector RoomSectors[MaxSectors];
    SectorGrid Grid; // SectorsZ, SectorsX, Sectors as one 8196-byte block
    int32_t PortalCount;
    PortalView Portals[MaxPortalViews];
    // A flip partner (the room the game swaps in when the map flips) names
    // its base: 1-based, 0 on every other room; the base is always the lower
    // number. FlipSlot (0-9) is the flip slot its triggers use. The file
    // keeps both in the room record's end padding (see project_file.cpp).
    uint8_t FlipBase;
    uint8_t FlipSlot;
};

// Room slots from RoomCount on are all zero bytes: every operation that gives
// up a slot zeroes it (DeleteLastRoom, ClearProject, the undo history's
// restores, a load). Clearing and loading rely on it to touch only the slots
// in use, which keeps a headless build from writing the whole ~9 MB record.
struct Project {
    // Taken as fresh zeroed pages from the system, never written to clear
    // them, so only the pages of the rooms in use are ever touched.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* memory, std::size_t bytes) noexcept;

    ShortString<100> Description;
    ShortString<250> Comment;
    ShortString<100> BaseLevelPath;
    ShortString<100> ItemsPath;
    ShortString<100> MeshPath;
    ShortString<100> OutputPath;
    uint8_t CurrentRoom; // 1-based; 1 in an empty project
    uint8_t RoomCount;
    // Build choice: 1 for real navigation data, 0 for one box per floor
    // height. The file keeps it in its end padding (see project_file.cpp).
    uint8_t Navigation;
    Room Rooms[MaxProjectRooms]; // Rooms[0] is room 1

    Room& Current() { return Rooms[CurrentRoom - 1]; }
    const Room& Current() const { return Rooms[CurrentRoom - 1]; }
};

// The constant shape table (a shape field s selects entry s - 1) and the
// floor data positions of each floor/ceiling slope id pair.
extern const ShapeTableRecord ShapeTable;
extern const uint16_t FloorDataIndexGrid[9][9];

// Map pixels to sectors: ten map pixels make one sector. Map rows grow
// southward from the top of the 962-pixel map; world z grows northward from
// its bottom edge, so a room's z counts from its thumbnail's bottom row.
struct MapSector {
    int64_t X, Z;
};
MapSector MapToSector(int64_t mapX, int64_t mapZ, int64_t thumbnailHeight);

// The room's corner in world units (1024 per sector), wide enough for any map
// position that a project file can hold.
int64_t RoomWorldX(const Room& room);
int64_t RoomWorldZ(const Room& room);
// The room's corner sector were it placed at map position (mapX, mapZ), as
// while it is dragged.
MapSector RoomSectorAt(const Room& room, int64_t mapX, int64_t mapZ);
