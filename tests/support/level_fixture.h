#pragma once

// Level file fixtures for the tests: assembles the bytes of a game level file
// (TR1 PHD, TR1 Gold TUB, TR2, TR3) from a plain description, on its own,
// without the level reader or writer, so the tests check those against an
// independent statement of the layout.
//
// Typical use:
//
//     FixtureLevel level = MakeFixtureLevel(LevelVersionTr2); // every block non-empty
//     level.Items[0].Type = 0;                                  // change what matters
//     level.FloorData = {0, 0x8001, 3};
//     const std::string path = WriteFixtureFile(LevelFileBytes(level), "base.tr2");
//     LoadLevel(*image, path);
//
// Rules of the description:
// - `Version` (1 PHD, 2 TUB, 3 TR2, 4 TR3) chooses the layout; `VersionWord` is
//   the word written first (MakeFixtureLevel sets the usual one). A TUB file
//   differs from a PHD file only by its palette position, and the reader tells
//   them apart by the ".TUB"/".tub" in the name, so give TUB files such a name.
// - Vertices, items, boxes, sectors and portals have named fields; both forms
//   are written from the same fields (TR1 files drop the vertex attributes and
//   colour and the item Intensity2; TR2/TR3 boxes are written in sector units,
//   the world value divided by 1024).
// - Opaque tables are raw bytes; their count is bytes / record size. Record
//   sizes that differ by version (lights, statics, zones) must match `Version`;
//   the zone block must hold exactly 12 (TR1) or 20 (TR2/TR3) bytes a box.
// - Word tables (floor data, mesh data, ...) are counted in their words.
// - A room's DataWords is the geometry size formula unless set explicitly.
// - `Trailing` bytes follow the sample indices (the reader ignores them).
//
// LevelFileBytes throws std::logic_error when the description is inconsistent
// (wrong record size, sector count not SectorsZ * SectorsX, ...).

#include "level/level_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct FixtureVertex {
    int16_t X = 0, Y = 0, Z = 0, Light = 0;
    uint16_t Attributes = 16; // TR2/TR3 only
    uint16_t Colour = 0x3DEF; // TR2/TR3 only
};

struct FixtureRectangle {
    std::array<uint16_t, 4> Vertices{};
    uint16_t Texture = 0;
};

struct FixtureTriangle {
    std::array<uint16_t, 3> Vertices{};
    uint16_t Texture = 0;
};

struct FixturePortal {
    int16_t AdjoiningRoom = 0;
    std::array<int16_t, 3> Normal{};
    std::array<std::array<int16_t, 3>, 4> Corners{};
};

struct FixtureSector {
    uint16_t FloorDataIndex = 0;
    uint16_t BoxIndex = 0xFFFF;
    uint8_t RoomBelow = 255;
    int8_t Floor = 0;
    uint8_t RoomAbove = 255;
    int8_t Ceiling = -20;
};

struct FixtureRoom {
    int32_t X = 0, Z = 0;
    int32_t YBottom = 0, YTop = -5120;
    std::optional<uint32_t> DataWords; // unset: the geometry size formula
    std::vector<FixtureVertex> Vertices;
    std::vector<FixtureRectangle> Rectangles;
    std::vector<FixtureTriangle> Triangles;
    std::vector<uint8_t> Sprites; // 4 bytes each
    std::vector<FixturePortal> Portals;
    uint16_t SectorsZ = 0, SectorsX = 0;
    std::vector<FixtureSector> Sectors; // SectorsZ * SectorsX, entry x * SectorsZ + z
    std::array<uint8_t, 2> Ambient{};
    int16_t LightWord1 = 0;       // TR2/TR3
    int16_t LightWord2 = 0;       // TR2
    std::vector<uint8_t> Lights;  // 18 bytes each (TR1), 24 (TR2/TR3)
    std::vector<uint8_t> Statics; // 18 bytes each (TR1), 20 (TR2/TR3)
    int16_t AlternateRoom = -1;
    std::array<uint8_t, 2> Flags{};
    std::array<uint8_t, 3> Tr3Extra{}; // TR3
};

struct FixtureItem {
    int16_t Type = 0, Room = 0;
    int32_t X = 0, Y = 0, Z = 0;
    int16_t Angle = 0, Intensity = 0;
    int16_t Intensity2 = 0; // TR2/TR3
    uint16_t Flags = 0;
};

struct FixtureBox {
    int32_t Zmin = 0, Zmax = 0, Xmin = 0, Xmax = 0; // world units
    int16_t TrueFloor = 0, OverlapIndex = 0;
};

struct FixtureLevel {
    int32_t Version = LevelVersionTr1;
    uint32_t VersionWord = VersionWordTr1;
    std::vector<uint8_t> Palette8 = std::vector<uint8_t>(768);
    std::vector<uint8_t> Palette16 = std::vector<uint8_t>(1024); // TR2/TR3
    int32_t TileCount = 0;
    std::vector<uint8_t> Tiles8;  // TileCount * 65536
    std::vector<uint8_t> Tiles16; // TileCount * 131072, TR2/TR3
    std::array<uint8_t, 4> Reserved{};
    std::vector<FixtureRoom> Rooms;
    std::vector<uint16_t> FloorData;
    std::vector<uint16_t> MeshData;
    std::vector<uint32_t> MeshPointers;
    std::vector<uint8_t> Animations;     // 32 bytes each
    std::vector<uint8_t> StateChanges;   // 6
    std::vector<uint8_t> AnimDispatches; // 8
    std::vector<uint16_t> AnimCommands;
    std::vector<uint32_t> MeshNodes;
    std::vector<uint16_t> Frames;
    std::vector<uint8_t> Moveables;       // 18
    std::vector<uint8_t> StaticMeshes;    // 32
    std::vector<uint8_t> ObjectTextures;  // 20
    std::vector<uint8_t> SpriteTextures;  // 16
    std::vector<uint8_t> SpriteSequences; // 8
    std::vector<uint8_t> Cameras;         // 16
    std::vector<uint8_t> SoundSources;    // 16
    std::vector<FixtureBox> Boxes;
    std::vector<uint16_t> Overlaps;
    std::vector<uint8_t> Zones; // the zone block: 12 bytes a box (TR1), 20 (TR2/TR3)
    std::vector<uint16_t> AnimatedTextures;
    std::vector<FixtureItem> Items;
    std::vector<uint8_t> LightMap = std::vector<uint8_t>(8192);
    std::vector<uint8_t> CinematicFrames; // 16 bytes each; uint16 count
    std::vector<uint8_t> DemoData;        // uint16 count of bytes
    std::vector<uint8_t> SoundMap;        // 512 bytes (TR1) or 740 (TR2/TR3); empty: zeros
    std::vector<uint8_t> SoundDetails;    // 8
    std::vector<uint8_t> Samples;         // TR1
    std::vector<uint32_t> SampleIndices;
    std::vector<uint8_t> Trailing;
};

// A small level of the version with every block non-empty (and every room
// table non-empty), its bytes patterned from the seed. TR3 uses the word
// 0xFF180038.
FixtureLevel MakeFixtureLevel(int32_t version, uint32_t seed = 1);

// A valid level of the version with random counts (some zero, most small,
// all within the capacities) and random contents; the same seed gives the
// same level. Tile pages are kept to 0..2.
FixtureLevel MakeRandomFixtureLevel(int32_t version, uint32_t seed);

// MakeFixtureLevel with tables as large as the largest levels of the games
// hold and larger: 600 cinematic frames, 34 cameras, 20 lights and 60 static
// meshes in a room, 250000 frame words, 228576 mesh data words, 12711
// overlaps, 23289 floor data words, 400 items, 3000 boxes, a room of 2600
// vertices, 3500 rectangles and 1500 triangles.
FixtureLevel MakeLargeFixtureLevel(int32_t version, uint32_t seed = 1);

// The geometry size in 16-bit words that a room's header states.
uint32_t FixtureDataWords(const FixtureRoom& room, int32_t version);

// Where each block starts in the file LevelFileBytes makes, by name
// ("VersionWord", "Palette8", "Rooms", "Room0", "FloorData", ..., "SampleIndices",
// "End" = the end of the sample indices), in file order.
using FixtureOffsets = std::vector<std::pair<std::string, std::size_t>>;

std::vector<uint8_t> LevelFileBytes(const FixtureLevel& level, FixtureOffsets* offsets = nullptr);

// Offset of a named block; throws std::logic_error when absent.
std::size_t FixtureOffset(const FixtureOffsets& offsets, const std::string& name);

// Writes the bytes to a fresh file `name` in a temporary folder of this test
// process and returns its path. The folder is unique per process, so tests of
// different programs do not collide; the same name is overwritten.
std::string WriteFixtureFile(const std::vector<uint8_t>& bytes, const std::string& name);

// The temporary folder WriteFixtureFile uses (created on first use), ending
// without a slash.
std::string FixtureFolder();

// Deterministic filler bytes.
std::vector<uint8_t> PatternBytes(std::size_t n, uint32_t seed);

// Makes room for n records in a table of a LevelImage built by hand: a
// growable table grows to n, a fixed one holds them already.
template <typename Table> void GrowTable(Table& table, std::size_t n) {
    if constexpr (requires { table.resize(n); })
        if (table.size() < n)
            table.resize(n);
}
