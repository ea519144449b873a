#pragma once

// The level file layout, stated once. WalkLevel lists the file's blocks in
// order and is run by the reader (filling the image), by the writer (emitting
// bytes) and by a sizing pass, so the two directions cannot drift apart. The
// per-version differences live in LevelLayout alone.
//
// An Io supplies:
//   void Value(T& v)                       one number of the file's width
//   void Bytes(void* p, size_t n)          n bytes into/out of a table
//   void Block(std::vector<uint8_t>& b, size_t n)
//                                          an owned block of n bytes
//   void TileBytes(LevelTables&)           after the page count: the reader
//                                          sets TileBytes, the writer checks it
//   void BeginRoom(LevelRoom&)             before a room's header
//   void VerticesDone(LevelRoom&, const LevelLayout&)
//   void ItemsDone(LevelTables&, const LevelLayout&)

#include "io_error.h"
#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

enum class PalettePlace { Start, BeforeCameras, AfterLightMap };

struct LevelLayout {
    int32_t Version;
    bool Tr2Form;              // vertices, lights, statics, boxes, zones, items
    bool Tiles16;              // 16-bit palette and texture pages
    PalettePlace Palette;      // where the 8-bit palette stands
    bool ObjectTexturesLate;   // after the animated textures instead of before the sprites
    bool RoomLightWord1;       //
    bool RoomLightWord2;       //
    bool RoomTr3Extra;         //
    std::size_t SoundMapBytes; //
    bool Samples;              // sample data block
};

// The layout of a LevelVersion (1 to 4).
LevelLayout LayoutOf(int32_t levelVersion);

// LevelVersion told from the version word and the file name; 0 for a word
// that is none of the four. A TR1 file is TUB when its path contains ".TUB"
// or ".tub" (exactly these two spellings, anywhere in the path).
int32_t TellLevelVersion(uint32_t versionWord, const std::string& path);

// TR1 texture pages: TileBytes (an int32) must hold TileCount * 65536.
constexpr int32_t MaxTileCount = 32767;

namespace level_layout_detail {

[[noreturn]] void RefuseCount(const std::string& what, long long count, std::size_t capacity);

template <typename T> void CheckCount(T count, std::size_t capacity, const char* what) {
    if constexpr (std::is_signed_v<T>) {
        if (count < 0)
            RefuseCount(what, count, capacity);
    }
    if (static_cast<unsigned long long>(count) > capacity)
        RefuseCount(what, static_cast<long long>(count), capacity);
}

void CheckRoomCount(long long count, std::size_t capacity, const char* what, std::size_t room);

// A counted table: the count at its own width, then count records.
template <typename Io, typename C, typename R, std::size_t N>
void Table(Io& io, C& count, R (&table)[N], const char* what) {
    io.Value(count);
    CheckCount(count, N, what);
    io.Bytes(table, static_cast<std::size_t>(count) * sizeof(R));
}

template <typename Io, typename C, typename R, std::size_t N>
void RoomTable(Io& io, C& count, R (&table)[N], const char* what, std::size_t room) {
    io.Value(count);
    CheckRoomCount(count, N, what, room);
    io.Bytes(table, static_cast<std::size_t>(count) * sizeof(R));
}

template <typename Io, std::size_t N> void Fixed(Io& io, uint8_t (&bytes)[N], std::size_t n = N) {
    io.Bytes(bytes, n);
}

template <typename Io> void Room(Io& io, LevelRoom& r, std::size_t index, const LevelLayout& l) {
    io.BeginRoom(r);
    io.Value(r.X);
    io.Value(r.Z);
    io.Value(r.YBottom);
    io.Value(r.YTop);
    io.Value(r.DataWords);
    if (l.Tr2Form)
        RoomTable(io, r.VertexCount, r.VerticesTr2, "vertices", index);
    else
        RoomTable(io, r.VertexCount, r.VerticesTr1, "vertices", index);
    io.VerticesDone(r, l);
    RoomTable(io, r.RectangleCount, r.Rectangles, "rectangles", index);
    RoomTable(io, r.TriangleCount, r.Triangles, "triangles", index);
    RoomTable(io, r.SpriteCount, r.Sprites, "sprites", index);
    RoomTable(io, r.PortalCount, r.Portals, "portals", index);
    io.Value(r.Grid.SectorsZ);
    io.Value(r.Grid.SectorsX);
    const std::size_t sectors = std::size_t(r.Grid.SectorsZ) * r.Grid.SectorsX;
    CheckRoomCount(static_cast<long long>(sectors), MaxSectors, "sectors", index);
    io.Bytes(r.Grid.Sectors, sectors * sizeof(LevelSector));
    Fixed(io, r.Ambient);
    if (l.RoomLightWord1)
        io.Value(r.LightWord1);
    if (l.RoomLightWord2)
        io.Value(r.LightWord2);
    if (l.Tr2Form) {
        RoomTable(io, r.LightCount, r.LightsTr2, "lights", index);
        RoomTable(io, r.StaticCount, r.StaticsTr2, "static meshes", index);
    } else {
        RoomTable(io, r.LightCount, r.LightsTr1, "lights", index);
        RoomTable(io, r.StaticCount, r.StaticsTr1, "static meshes", index);
    }
    io.Value(r.AlternateRoom);
    Fixed(io, r.RoomFlags);
    if (l.RoomTr3Extra)
        Fixed(io, r.Tr3Extra);
}

} // namespace level_layout_detail

// Every block after the version word, in file order.
template <typename Io>
void WalkLevel(Io& io, LevelTables& t, std::vector<uint8_t>& tiles8, std::vector<uint8_t>& tiles16,
               std::vector<uint8_t>& samples, const LevelLayout& l) {
    using namespace level_layout_detail;
    if (l.Palette == PalettePlace::Start)
        Fixed(io, t.Palette8);
    if (l.Tiles16)
        Fixed(io, t.Palette16);

    io.Value(t.TileCount);
    CheckCount(t.TileCount, MaxTileCount, "texture pages");
    io.TileBytes(t);
    io.Block(tiles8, static_cast<std::size_t>(t.TileBytes));
    if (l.Tiles16)
        io.Block(tiles16, static_cast<std::size_t>(t.TileCount) * TilePageBytes16);
    Fixed(io, t.ReservedLong);

    io.Value(t.RoomCount);
    CheckCount(t.RoomCount, MaxRooms, "rooms");
    for (std::size_t i = 0; i < t.RoomCount; ++i)
        Room(io, t.Rooms[i], i, l);

    Table(io, t.FloorDataCount, t.FloorData, "floor data words");
    Table(io, t.MeshDataCount, t.MeshData, "mesh data words");
    Table(io, t.MeshPointerCount, t.MeshPointers, "mesh pointers");
    Table(io, t.AnimationCount, t.Animations, "animations");
    Table(io, t.StateChangeCount, t.StateChanges, "state changes");
    Table(io, t.AnimDispatchCount, t.AnimDispatches, "animation dispatches");
    Table(io, t.AnimCommandCount, t.AnimCommands, "animation command words");
    Table(io, t.MeshNodeCount, t.MeshNodes, "mesh node words");
    Table(io, t.FrameCount, t.Frames, "frame words");
    Table(io, t.MoveableCount, t.Moveables, "moveables");
    Table(io, t.StaticMeshCount, t.StaticMeshes, "static mesh kinds");
    if (!l.ObjectTexturesLate)
        Table(io, t.ObjectTextureCount, t.ObjectTextures, "object textures");
    Table(io, t.SpriteTextureCount, t.SpriteTextures, "sprite textures");
    Table(io, t.SpriteSequenceCount, t.SpriteSequences, "sprite sequences");
    if (l.Palette == PalettePlace::BeforeCameras)
        Fixed(io, t.Palette8);
    Table(io, t.CameraCount, t.Cameras, "cameras");
    Table(io, t.SoundSourceCount, t.SoundSources, "sound sources");
    if (l.Tr2Form)
        Table(io, t.BoxCount, t.BoxesTr2, "boxes");
    else
        Table(io, t.BoxCount, t.BoxesTr1, "boxes");
    Table(io, t.OverlapCount, t.Overlaps, "overlaps");
    // The file has no zone count: there is one zone record a box.
    t.ZoneCount = t.BoxCount;
    if (l.Tr2Form)
        io.Bytes(t.ZonesTr2, static_cast<std::size_t>(t.ZoneCount) * sizeof(ZoneTr2));
    else
        io.Bytes(t.ZonesTr1, static_cast<std::size_t>(t.ZoneCount) * sizeof(ZoneTr1));
    Table(io, t.AnimatedTextureCount, t.AnimatedTextures, "animated texture words");
    if (l.ObjectTexturesLate)
        Table(io, t.ObjectTextureCount, t.ObjectTextures, "object textures");
    if (l.Tr2Form)
        Table(io, t.ItemCount, t.ItemsTr2, "items");
    else
        Table(io, t.ItemCount, t.ItemsTr1, "items");
    io.ItemsDone(t, l);
    Fixed(io, t.LightMap);
    if (l.Palette == PalettePlace::AfterLightMap)
        Fixed(io, t.Palette8);
    Table(io, t.CinematicFrameCount, t.CinematicFrames, "cinematic frames");
    Table(io, t.DemoDataCount, t.DemoData, "demo data bytes");
    Fixed(io, t.SoundMap, l.SoundMapBytes);
    Table(io, t.SoundDetailCount, t.SoundDetails, "sound details");
    if (l.Samples) {
        io.Value(t.SampleBytes);
        CheckCount(t.SampleBytes, static_cast<std::size_t>(INT32_MAX), "sample bytes");
        io.Block(samples, static_cast<std::size_t>(t.SampleBytes));
    }
    Table(io, t.SampleIndexCount, t.SampleIndices, "sample indices");
}
