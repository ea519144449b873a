#pragma once

// The in-memory image of one game level (TR1 PHD, TR1 Gold TUB, TR2, TR3): a
// plain record of tables, each a growable array with its count beside it, so
// memory follows the level. Where a record kind has a TR1 and a TR2 form, both
// tables share one count. Most records are opaque byte blocks copied in and
// out unchanged; the ones the system interprets have named fields.
//
// The reader sizes every table to exactly its count. Code that adds records
// resizes the table (both forms where there are two) and sets the count; the
// writer refuses a table that holds fewer records than its count.

#include "byte_block.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// LevelVersion values.
enum : int32_t {
    LevelVersionNone = 0,
    LevelVersionTr1 = 1,     // PHD
    LevelVersionTr1Gold = 2, // TUB: a TR1 file whose palette stands elsewhere
    LevelVersionTr2 = 3,
    LevelVersionTr3 = 4,
};

// VersionWord values: the first four bytes of a level file.
constexpr uint32_t VersionWordTr1 = 32;
constexpr uint32_t VersionWordTr2 = 45;
constexpr uint32_t VersionWordTr3a = 0xFF080038;
constexpr uint32_t VersionWordTr3b = 0xFF180038;

// Limits the format itself sets. Every other table holds what its count says,
// as far as the bytes of the file reach.
// Sectors name rooms in a byte, 255 meaning none.
constexpr std::size_t MaxRooms = 255;
// A room's sector grid: 32 x 32.
constexpr std::size_t MaxSectors = 1024;
// Tables that 16-bit indices point into (floor data from the sectors, boxes
// and overlaps from the sectors and boxes).
constexpr std::size_t MaxIndexed = 65535;

constexpr std::size_t TilePageBytes8 = 65536;
constexpr std::size_t TilePageBytes16 = 131072;

#pragma pack(push, 1)

// A record the system copies without looking inside.
template <std::size_t N> struct OpaqueRecord {
    uint8_t Bytes[N];
    bool operator==(const OpaqueRecord&) const = default;
};

// The game's sector record; the editor keeps the same records in its rooms.
struct LevelSector {
    uint16_t FloorDataIndex; // first floor data word of the sector, 0 = none
    uint16_t BoxIndex;       // navigation box, 0xFFFF = none
    uint8_t RoomBelow;       // 0-based room, 255 = none
    int8_t Floor;            // game height: units of 256, y pointing down
    uint8_t RoomAbove;       // 0-based room, 255 = none
    int8_t Ceiling;
    bool operator==(const LevelSector&) const = default;
};

// A room's sectors as one block: the same bytes in the editor's Room and in
// the LevelRoom, so the build copies it whole. Sector (x, z), 0-based, is
// entry x * SectorsZ + z.
struct SectorGrid {
    uint16_t SectorsZ;
    uint16_t SectorsX;
    LevelSector Sectors[MaxSectors];
    bool operator==(const SectorGrid&) const = default;
};

struct VertexTr1 {
    int16_t X, Y, Z, Light;
    bool operator==(const VertexTr1&) const = default;
};

struct VertexTr2 {
    int16_t X, Y, Z, Light;
    uint16_t Attributes;
    uint16_t Colour;
    bool operator==(const VertexTr2&) const = default;
};

struct RoomRectangle {
    uint16_t Vertices[4];
    uint16_t Texture;
    bool operator==(const RoomRectangle&) const = default;
};

struct RoomTriangle {
    uint16_t Vertices[3];
    uint16_t Texture;
    bool operator==(const RoomTriangle&) const = default;
};

// The game's 32-byte room portal; the normal points into the owning room.
struct RoomPortal {
    int16_t AdjoiningRoom;
    int16_t Normal[3];     // x, y, z
    int16_t Corners[4][3]; // four corners of x, y, z
    bool operator==(const RoomPortal&) const = default;
};

struct ItemTr1 {
    int16_t Type;
    int16_t Room;
    int32_t X, Y, Z;
    int16_t Angle;
    int16_t Intensity;
    uint16_t Flags;
    bool operator==(const ItemTr1&) const = default;
};

struct ItemTr2 {
    int16_t Type;
    int16_t Room;
    int32_t X, Y, Z;
    int16_t Angle;
    int16_t Intensity;
    int16_t Intensity2;
    uint16_t Flags;
    bool operator==(const ItemTr2&) const = default;
};

struct BoxTr1 {
    int32_t Zmin, Zmax, Xmin, Xmax; // world units
    int16_t TrueFloor;
    int16_t OverlapIndex;
    bool operator==(const BoxTr1&) const = default;
};

struct BoxTr2 {
    uint8_t Zmin, Zmax, Xmin, Xmax; // sectors
    int16_t TrueFloor;
    int16_t OverlapIndex;
    bool operator==(const BoxTr2&) const = default;
};

#pragma pack(pop)

using RoomSprite = OpaqueRecord<4>;
using LightTr1 = OpaqueRecord<18>;
using LightTr2 = OpaqueRecord<24>;
using StaticTr1 = OpaqueRecord<18>;
using StaticTr2 = OpaqueRecord<20>;
using Animation = OpaqueRecord<32>;
using StateChange = OpaqueRecord<6>;
using AnimDispatch = OpaqueRecord<8>;
using Moveable = OpaqueRecord<18>;
using StaticMesh = OpaqueRecord<32>;
using ObjectTexture = OpaqueRecord<20>;
using SpriteTexture = OpaqueRecord<16>;
using SpriteSequence = OpaqueRecord<8>;
using Camera = OpaqueRecord<16>;
using SoundSource = OpaqueRecord<16>;
using CinematicFrame = OpaqueRecord<16>;
using SoundDetail = OpaqueRecord<8>;

static_assert(sizeof(LevelSector) == 8);
static_assert(sizeof(SectorGrid) == 8196);
static_assert(sizeof(VertexTr1) == 8);
static_assert(sizeof(VertexTr2) == 12);
static_assert(sizeof(RoomRectangle) == 10);
static_assert(sizeof(RoomTriangle) == 8);
static_assert(sizeof(RoomPortal) == 32);
static_assert(sizeof(ItemTr1) == 22);
static_assert(sizeof(ItemTr2) == 24);
static_assert(sizeof(BoxTr1) == 20);
static_assert(sizeof(BoxTr2) == 8);

// One room of the level. Counts shared by a TR1-form and a TR2-form table
// count both; the version decides which one the file carries.
struct LevelRoom {
    int32_t X{}, Z{}; // corner, world units
    int32_t YBottom{}, YTop{};
    uint32_t DataWords{}; // geometry size in 16-bit words; recomputed on write
    uint16_t VertexCount{};
    std::vector<VertexTr1> VerticesTr1;
    std::vector<VertexTr2> VerticesTr2;
    uint16_t RectangleCount{};
    std::vector<RoomRectangle> Rectangles;
    uint16_t TriangleCount{};
    std::vector<RoomTriangle> Triangles;
    uint16_t SpriteCount{};
    std::vector<RoomSprite> Sprites;
    uint16_t PortalCount{};
    std::vector<RoomPortal> Portals;
    SectorGrid Grid{};
    uint8_t Ambient[2]{}; // low, high
    int16_t LightWord1{}; // TR2 and TR3
    int16_t LightWord2{}; // TR2 only
    uint16_t LightCount{};
    std::vector<LightTr1> LightsTr1;
    std::vector<LightTr2> LightsTr2;
    uint16_t StaticCount{};
    std::vector<StaticTr1> StaticsTr1;
    std::vector<StaticTr2> StaticsTr2;
    int16_t AlternateRoom{}; // -1 for none
    uint8_t RoomFlags[2]{};  // low, high
    uint8_t Tr3Extra[3]{};   // TR3 only

    bool operator==(const LevelRoom&) const = default;
};

// Every field of the level but the blocks the reader allocates.
struct LevelTables {
    uint32_t VersionWord{};
    int32_t LevelVersion{};
    int32_t TileBytes{}; // TileCount * 65536
    int32_t TileCount{};
    uint8_t ReservedLong[4]{};

    uint16_t RoomCount{};
    std::vector<LevelRoom> Rooms;

    int32_t FloorDataCount{};
    std::vector<uint16_t> FloorData;
    int32_t MeshDataCount{};
    std::vector<uint16_t> MeshData;
    int32_t MeshPointerCount{};
    std::vector<uint32_t> MeshPointers;
    int32_t AnimationCount{};
    std::vector<Animation> Animations;
    int32_t StateChangeCount{};
    std::vector<StateChange> StateChanges;
    int32_t AnimDispatchCount{};
    std::vector<AnimDispatch> AnimDispatches;
    int32_t AnimCommandCount{};
    std::vector<uint16_t> AnimCommands;
    int32_t MeshNodeCount{};
    std::vector<uint32_t> MeshNodes;
    int32_t FrameCount{};
    std::vector<uint16_t> Frames;
    int32_t MoveableCount{};
    std::vector<Moveable> Moveables;
    int32_t StaticMeshCount{};
    std::vector<StaticMesh> StaticMeshes;
    int32_t ObjectTextureCount{};
    std::vector<ObjectTexture> ObjectTextures;
    int32_t SpriteTextureCount{};
    std::vector<SpriteTexture> SpriteTextures;
    int32_t SpriteSequenceCount{};
    std::vector<SpriteSequence> SpriteSequences;
    int32_t CameraCount{};
    std::vector<Camera> Cameras;
    int32_t SoundSourceCount{};
    std::vector<SoundSource> SoundSources;
    int32_t BoxCount{}; // shared by both box tables and the zone tables
    std::vector<BoxTr1> BoxesTr1;
    std::vector<BoxTr2> BoxesTr2;
    int32_t OverlapCount{};
    std::vector<uint16_t> Overlaps;
    int32_t ZoneCount{}; // words in each zone array: BoxCount once read or written
    // The zone block as the file holds it: whole arrays of one word a box,
    // ZoneArrayCount(LevelVersion) of them, array after array (see below).
    std::vector<uint16_t> Zones;
    int32_t AnimatedTextureCount{};
    std::vector<uint16_t> AnimatedTextures;
    int32_t ItemCount{}; // shared by both item tables
    std::vector<ItemTr1> ItemsTr1;
    std::vector<ItemTr2> ItemsTr2;
    uint8_t LightMap[8192]{};
    uint8_t Palette8[768]{};
    uint8_t Palette16[1024]{};
    uint16_t CinematicFrameCount{};
    std::vector<CinematicFrame> CinematicFrames;
    uint16_t DemoDataCount{}; // bytes
    std::vector<uint8_t> DemoData;
    uint8_t SoundMap[740]{}; // TR1 files carry the first 512 bytes
    int32_t SoundDetailCount{};
    std::vector<SoundDetail> SoundDetails;
    int32_t SampleBytes{}; // TR1 only
    int32_t SampleIndexCount{};
    std::vector<uint32_t> SampleIndices;

    bool operator==(const LevelTables&) const = default;
};

// The level image: the tables plus the large blocks, which may look at the
// file the level was loaded from rather than copy it. Tiles16 is empty for
// TR1 files, Samples empty for TR2 and TR3 files.
struct LevelImage : LevelTables {
    ByteBlock Tiles8;  // TileCount * 65536 bytes
    ByteBlock Tiles16; // TileCount * 131072 bytes
    ByteBlock Samples; // SampleBytes bytes
    // Whatever follows the last block: no block of the game, but the file's
    // own, so it is kept and written back.
    ByteBlock Trailing;

    bool operator==(const LevelImage&) const = default;
};

// A fresh empty image (every count 0, every table empty) on the heap.
std::unique_ptr<LevelImage> NewLevelImage();

// Back to empty: every count 0, every table and block released.
void ClearLevelImage(LevelImage& image);

// Sizes every table to its count, both forms of a shared count alike,
// keeping the records it holds: for code that sets the counts first and fills
// the records after. ZoneCount becomes BoxCount. Raises IoError for a count
// the format cannot hold.
void FitTablesToCounts(LevelImage& image);

// Conversions between the two forms of the shared tables. A TR1 item has no
// second intensity; the caller says what the TR2 form should hold.
inline ItemTr1 ToItemTr1(const ItemTr2& b) {
    return ItemTr1{b.Type, b.Room, b.X, b.Y, b.Z, b.Angle, b.Intensity, b.Flags};
}
inline ItemTr2 ToItemTr2(const ItemTr1& a, int16_t intensity2 = 0) {
    return ItemTr2{a.Type, a.Room, a.X, a.Y, a.Z, a.Angle, a.Intensity, intensity2, a.Flags};
}

// True for the versions whose files carry the TR2 form of the shared tables.
inline bool UsesTr2Form(int32_t levelVersion) {
    return levelVersion >= LevelVersionTr2;
}

// The zone arrays of a version, in file order: the normal map's ground
// arrays and fly array, then the same for the flipped map. TR1 creatures
// know two ground arrays, TR2 and TR3 four.
inline int GroundZoneArrays(int32_t levelVersion) {
    return UsesTr2Form(levelVersion) ? 4 : 2;
}
inline int ZoneArrayCount(int32_t levelVersion) {
    return 2 * (GroundZoneArrays(levelVersion) + 1);
}
// Index of the fly array of the normal (0) or flipped (1) map.
inline int FlyZoneArray(int32_t levelVersion, int flipped = 0) {
    return flipped * (GroundZoneArrays(levelVersion) + 1) + GroundZoneArrays(levelVersion);
}
