#pragma once

// The in-memory image of one game level (TR1 PHD, TR1 Gold TUB, TR2, TR3): a
// plain record of fixed-capacity tables, each with its count beside it. Most
// records are opaque byte blocks copied in and out unchanged; the ones the
// system interprets have named fields. The image is ~25 MB: always allocate it
// on the heap (NewLevelImage).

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

// Capacities: the hard limits of a level.
constexpr std::size_t MaxRooms = 255;
constexpr std::size_t MaxVertices = 2000;
constexpr std::size_t MaxRectangles = 3000;
constexpr std::size_t MaxTriangles = 1250;
constexpr std::size_t MaxSprites = 50;
constexpr std::size_t MaxPortals = 20;
constexpr std::size_t MaxSectors = 1024;
constexpr std::size_t MaxLights = 15;
constexpr std::size_t MaxStatics = 50;
constexpr std::size_t MaxFloorData = 18001;
constexpr std::size_t MaxMeshData = 100000;
constexpr std::size_t MaxMeshPointers = 750;
constexpr std::size_t MaxAnimations = 750;
constexpr std::size_t MaxStateChanges = 750;
constexpr std::size_t MaxAnimDispatches = 650;
constexpr std::size_t MaxAnimCommands = 3000;
constexpr std::size_t MaxMeshNodes = 3000;
constexpr std::size_t MaxFrames = 215000;
constexpr std::size_t MaxMoveables = 250;
constexpr std::size_t MaxStaticMeshes = 250;
constexpr std::size_t MaxObjectTextures = 2500;
constexpr std::size_t MaxSpriteTextures = 2000;
constexpr std::size_t MaxSpriteSequences = 250;
constexpr std::size_t MaxCameras = 15;
constexpr std::size_t MaxSoundSources = 200;
constexpr std::size_t MaxBoxes = 2500;
constexpr std::size_t MaxOverlaps = 7000;
constexpr std::size_t MaxAnimatedTextures = 200;
constexpr std::size_t MaxItems = 300;
constexpr std::size_t MaxCinematicFrames = 90;
constexpr std::size_t MaxDemoData = 16000;
constexpr std::size_t MaxSoundDetails = 200;
constexpr std::size_t MaxSampleIndices = 255;

constexpr std::size_t TilePageBytes8 = 65536;
constexpr std::size_t TilePageBytes16 = 131072;

#pragma pack(push, 1)

// A record the system copies without looking inside.
template <std::size_t N> struct OpaqueRecord { uint8_t Bytes[N]; };

// The game's sector record; the editor keeps the same records in its rooms.
struct LevelSector {
    uint16_t FloorDataIndex; // first floor data word of the sector, 0 = none
    uint16_t BoxIndex;       // navigation box, 0xFFFF = none
    uint8_t RoomBelow;       // 0-based room, 255 = none
    int8_t Floor;            // game height: units of 256, y pointing down
    uint8_t RoomAbove;       // 0-based room, 255 = none
    int8_t Ceiling;
};

// A room's sectors as one block: the same bytes in the editor's Room and in
// the LevelRoom, so the build copies it whole. Sector (x, z), 0-based, is
// entry x * SectorsZ + z.
struct SectorGrid {
    uint16_t SectorsZ;
    uint16_t SectorsX;
    LevelSector Sectors[MaxSectors];
};

struct VertexTr1 {
    int16_t X, Y, Z, Light;
};

struct VertexTr2 {
    int16_t X, Y, Z, Light;
    uint16_t Attributes;
    uint16_t Colour;
};

struct RoomRectangle {
    uint16_t Vertices[4];
    uint16_t Texture;
};

struct RoomTriangle {
    uint16_t Vertices[3];
    uint16_t Texture;
};

// The game's 32-byte room portal; the normal points into the owning room.
struct RoomPortal {
    int16_t AdjoiningRoom;
    int16_t Normal[3];     // x, y, z
    int16_t Corners[4][3]; // four corners of x, y, z
};

struct ItemTr1 {
    int16_t Type;
    int16_t Room;
    int32_t X, Y, Z;
    int16_t Angle;
    int16_t Intensity;
    uint16_t Flags;
};

struct ItemTr2 {
    int16_t Type;
    int16_t Room;
    int32_t X, Y, Z;
    int16_t Angle;
    int16_t Intensity;
    int16_t Intensity2;
    uint16_t Flags;
};

struct BoxTr1 {
    int32_t Zmin, Zmax, Xmin, Xmax; // world units
    int16_t TrueFloor;
    int16_t OverlapIndex;
};

struct BoxTr2 {
    uint8_t Zmin, Zmax, Xmin, Xmax; // sectors
    int16_t TrueFloor;
    int16_t OverlapIndex;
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
using ZoneTr1 = OpaqueRecord<12>;
using ZoneTr2 = OpaqueRecord<20>;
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
    int32_t X, Z; // corner, world units
    int32_t YBottom, YTop;
    uint32_t DataWords; // geometry size in 16-bit words; recomputed on write
    uint16_t VertexCount;
    VertexTr1 VerticesTr1[MaxVertices];
    VertexTr2 VerticesTr2[MaxVertices];
    uint16_t RectangleCount;
    RoomRectangle Rectangles[MaxRectangles];
    uint16_t TriangleCount;
    RoomTriangle Triangles[MaxTriangles];
    uint16_t SpriteCount;
    RoomSprite Sprites[MaxSprites];
    uint16_t PortalCount;
    RoomPortal Portals[MaxPortals];
    SectorGrid Grid;
    uint8_t Ambient[2]; // low, high
    int16_t LightWord1; // TR2 and TR3
    int16_t LightWord2; // TR2 only
    uint16_t LightCount;
    LightTr1 LightsTr1[MaxLights];
    LightTr2 LightsTr2[MaxLights];
    uint16_t StaticCount;
    StaticTr1 StaticsTr1[MaxStatics];
    StaticTr2 StaticsTr2[MaxStatics];
    int16_t AlternateRoom; // -1 for none
    uint8_t RoomFlags[2];  // low, high
    uint8_t Tr3Extra[3];   // TR3 only
};

// Every field of the level but the three blocks the reader allocates. Plain
// bytes: clearing it is a memset (ClearLevelImage).
struct LevelTables {
    uint32_t VersionWord;
    int32_t LevelVersion;
    int32_t TileBytes; // TileCount * 65536
    int32_t TileCount;
    uint8_t ReservedLong[4];

    uint16_t RoomCount;
    LevelRoom Rooms[MaxRooms];

    int32_t FloorDataCount;
    uint16_t FloorData[MaxFloorData];
    int32_t MeshDataCount;
    uint16_t MeshData[MaxMeshData];
    int32_t MeshPointerCount;
    uint32_t MeshPointers[MaxMeshPointers];
    int32_t AnimationCount;
    Animation Animations[MaxAnimations];
    int32_t StateChangeCount;
    StateChange StateChanges[MaxStateChanges];
    int32_t AnimDispatchCount;
    AnimDispatch AnimDispatches[MaxAnimDispatches];
    int32_t AnimCommandCount;
    uint16_t AnimCommands[MaxAnimCommands];
    int32_t MeshNodeCount;
    uint32_t MeshNodes[MaxMeshNodes];
    int32_t FrameCount;
    uint16_t Frames[MaxFrames];
    int32_t MoveableCount;
    Moveable Moveables[MaxMoveables];
    int32_t StaticMeshCount;
    StaticMesh StaticMeshes[MaxStaticMeshes];
    int32_t ObjectTextureCount;
    ObjectTexture ObjectTextures[MaxObjectTextures];
    int32_t SpriteTextureCount;
    SpriteTexture SpriteTextures[MaxSpriteTextures];
    int32_t SpriteSequenceCount;
    SpriteSequence SpriteSequences[MaxSpriteSequences];
    int32_t CameraCount;
    Camera Cameras[MaxCameras];
    int32_t SoundSourceCount;
    SoundSource SoundSources[MaxSoundSources];
    int32_t BoxCount; // shared by both box tables and the zone tables
    BoxTr1 BoxesTr1[MaxBoxes];
    BoxTr2 BoxesTr2[MaxBoxes];
    int32_t OverlapCount;
    uint16_t Overlaps[MaxOverlaps];
    int32_t ZoneCount; // always BoxCount once read or written
    ZoneTr1 ZonesTr1[MaxBoxes];
    ZoneTr2 ZonesTr2[MaxBoxes];
    int32_t AnimatedTextureCount;
    uint16_t AnimatedTextures[MaxAnimatedTextures];
    int32_t ItemCount; // shared by both item tables
    ItemTr1 ItemsTr1[MaxItems];
    ItemTr2 ItemsTr2[MaxItems];
    uint8_t LightMap[8192];
    uint8_t Palette8[768];
    uint8_t Palette16[1024];
    uint16_t CinematicFrameCount;
    CinematicFrame CinematicFrames[MaxCinematicFrames];
    uint16_t DemoDataCount; // bytes
    uint8_t DemoData[MaxDemoData];
    uint8_t SoundMap[740]; // TR1 files carry the first 512 bytes
    int32_t SoundDetailCount;
    SoundDetail SoundDetails[MaxSoundDetails];
    int32_t SampleBytes; // TR1 only
    int32_t SampleIndexCount;
    uint32_t SampleIndices[MaxSampleIndices];
};

// The level image: the tables plus the blocks it owns. Tiles16 is empty for
// TR1 files, Samples empty for TR2 and TR3 files.
struct LevelImage : LevelTables {
    std::vector<uint8_t> Tiles8;  // TileCount * 65536 bytes
    std::vector<uint8_t> Tiles16; // TileCount * 131072 bytes
    std::vector<uint8_t> Samples; // SampleBytes bytes
};

// A fresh all-zero image on the heap.
std::unique_ptr<LevelImage> NewLevelImage();

// Back to all zeros: every count, every table, no blocks.
void ClearLevelImage(LevelImage& image);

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
