#pragma once

// The level file layout, stated once. WalkLevel lists the file's blocks in
// order and is run by the reader (filling the image), by the writer (emitting
// bytes) and by a sizing pass, so the two directions cannot drift apart. The
// per-version differences live in LevelLayout alone.
//
// An Io supplies:
//   void Value(T& v)                       one number of the file's width
//   void Bytes(void* p, size_t n)          n bytes into/out of a fixed block
//   void Records(std::vector<R>& t, size_t count)
//                                          a table of count records: the
//                                          reader checks the bytes left before
//                                          it sizes the table, the writer
//                                          checks the table holds them
//   void Shadow(std::vector<R>& t, size_t count)
//                                          the other form's table of a shared
//                                          count: the reader sizes it too
//   void Block(ByteBlock& b, size_t n)     a large block of n bytes
//   void TileBytes(LevelTables&)           after the page count: the reader
//                                          sets TileBytes, the writer checks it
//   void Rooms(std::vector<LevelRoom>& r, size_t count)
//                                          the room table, before the rooms
//   void BeginRoom(LevelRoom&)             before a room's header
//   void VerticesDone(LevelRoom&, const LevelLayout&)
//   void ItemsDone(LevelTables&, const LevelLayout&)
//   void Trailing(ByteBlock& b)            whatever follows the last block
// and may supply, for its messages (the reader does):
//   void At(const char* what, size_t room, bool counted)
//                                          the part that follows: a table
//                                          (counted) or a field, of a room
//                                          (0-based) or of the level (NoRoom)
//   void RoomDataWords(const LevelRoom&)   after a room's data word count

#include "io_error.h"
#include "file_io.h"
#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

enum class PalettePlace { Start, BeforeCameras, AfterLightMap };

struct LevelLayout {
    int32_t Version;
    bool Tr2Form;              // vertices, lights, statics, boxes, zones, items
    bool Tiles16;              // 16-bit palette and texture pages
    PalettePlace Palette;      // where the 8-bit palette stands
    bool ObjectTexturesLate;   // after the animated textures instead of before the sprites
    bool RoomLightWord1;       // a room's first light word after its ambient light
    bool RoomLightWord2;       // and its second one
    bool RoomTr3Extra;         // three bytes after a room's flags
    std::size_t SoundMapBytes; // the sound map's fixed size
    bool Samples;              // sample data block
};

// The layout of a LevelVersion (1 to 4).
LevelLayout LayoutOf(int32_t levelVersion);

// The bytes at a level file's start that tell where its texture pages stand:
// the version word, the palettes a file may start with and the page count.
constexpr std::size_t TexturePagesHead = 4 + 768 + 1024 + 4;

// Where the texture pages stand in the file whose first `size` bytes are
// `head`, named `path`; an empty span when those bytes do not tell (an
// unknown version word, too few bytes).
ByteSpan TexturePagesSpan(const uint8_t* head, std::size_t size, const std::string& path);

// LevelVersion told from the version word and the file name; 0 for a word
// that is none of the four. A TR1 file is TUB when its own name (the last
// component of the path) contains ".TUB" or ".tub" (exactly these two
// spellings).
int32_t TellLevelVersion(uint32_t versionWord, const std::string& path);

// TR1 texture pages: TileBytes (an int32) must hold TileCount * 65536.
constexpr int32_t MaxTileCount = 32767;

namespace level_layout_detail {

[[noreturn]] void RefuseCount(const std::string& what, long long count, std::size_t limit);

// A count as a number of records: never negative, never past what the format
// can express.
template <typename T> std::size_t CheckCount(T count, std::size_t limit, const char* what) {
    if constexpr (std::is_signed_v<T>) {
        if (count < 0)
            RefuseCount(what, count, limit);
    }
    if (static_cast<unsigned long long>(count) > limit)
        RefuseCount(what, static_cast<long long>(count), limit);
    return static_cast<std::size_t>(count);
}

void CheckRoomCount(long long count, std::size_t limit, const char* what, std::size_t room);

// No limit but the count's own width and the bytes of the file.
constexpr std::size_t Unbounded = SIZE_MAX;

// Not a room's: a part of the level itself.
constexpr std::size_t NoRoom = SIZE_MAX;

// Tells an Io that keeps track of the place (for its messages) what follows.
template <typename Io>
void At(Io& io, const char* what, std::size_t room = NoRoom, bool counted = false) {
    if constexpr (requires { io.At(what, room, counted); })
        io.At(what, room, counted);
}

// A counted table: the count at its own width, then count records.
template <typename Io, typename C, typename R>
void Table(Io& io, C& count, std::vector<R>& table, const char* what,
           std::size_t limit = Unbounded, std::size_t room = NoRoom) {
    At(io, what, room, true);
    io.Value(count);
    io.Records(table, CheckCount(count, limit, what));
}

// A table of one form behind a count shared with the other form's table.
template <typename Io, typename C, typename R, typename S>
void SharedTable(Io& io, C& count, bool tr2, std::vector<R>& tr1Table, std::vector<S>& tr2Table,
                 const char* what, std::size_t limit = Unbounded, std::size_t room = NoRoom) {
    At(io, what, room, true);
    io.Value(count);
    const std::size_t n = CheckCount(count, limit, what);
    if (tr2) {
        io.Records(tr2Table, n);
        io.Shadow(tr1Table, n);
    } else {
        io.Records(tr1Table, n);
        io.Shadow(tr2Table, n);
    }
}

template <typename Io, std::size_t N>
void Fixed(Io& io, uint8_t (&bytes)[N], const char* what, std::size_t room = NoRoom,
           std::size_t n = N) {
    At(io, what, room);
    io.Bytes(bytes, n);
}

template <typename Io> void Room(Io& io, LevelRoom& r, std::size_t index, const LevelLayout& l) {
    io.BeginRoom(r);
    At(io, "header", index);
    io.Value(r.X);
    io.Value(r.Z);
    io.Value(r.YBottom);
    io.Value(r.YTop);
    io.Value(r.DataWords);
    if constexpr (requires { io.RoomDataWords(r); })
        io.RoomDataWords(r);
    SharedTable(io, r.VertexCount, l.Tr2Form, r.VerticesTr1, r.VerticesTr2, "vertices", Unbounded,
                index);
    io.VerticesDone(r, l);
    Table(io, r.RectangleCount, r.Rectangles, "rectangles", Unbounded, index);
    Table(io, r.TriangleCount, r.Triangles, "triangles", Unbounded, index);
    Table(io, r.SpriteCount, r.Sprites, "sprites", Unbounded, index);
    Table(io, r.PortalCount, r.Portals, "portals", Unbounded, index);
    At(io, "sector grid size", index);
    io.Value(r.Grid.SectorsZ);
    io.Value(r.Grid.SectorsX);
    const std::size_t sectors = std::size_t(r.Grid.SectorsZ) * r.Grid.SectorsX;
    CheckRoomCount(static_cast<long long>(sectors), MaxSectors, "sectors", index);
    At(io, "sectors", index);
    io.Bytes(r.Grid.Sectors, sectors * sizeof(LevelSector));
    Fixed(io, r.Ambient, "ambient light", index);
    if (l.RoomLightWord1)
        io.Value(r.LightWord1);
    if (l.RoomLightWord2)
        io.Value(r.LightWord2);
    SharedTable(io, r.LightCount, l.Tr2Form, r.LightsTr1, r.LightsTr2, "lights", Unbounded,
                index);
    SharedTable(io, r.StaticCount, l.Tr2Form, r.StaticsTr1, r.StaticsTr2, "static meshes",
                Unbounded, index);
    At(io, "alternate room", index);
    io.Value(r.AlternateRoom);
    Fixed(io, r.RoomFlags, "flags", index);
    if (l.RoomTr3Extra)
        Fixed(io, r.Tr3Extra, "flags", index);
}

// The fewest bytes a room record takes: its header, the counts and sizes, the
// ambient light, the alternate room and the flags.
constexpr std::size_t MinRoomBytes = 20 + 5 * 2 + 2 * 2 + 2 + 2 * 2 + 2 + 2;

} // namespace level_layout_detail

// Every block after the version word, in file order.
template <typename Io> void WalkLevel(Io& io, LevelImage& t, const LevelLayout& l) {
    using namespace level_layout_detail;
    if (l.Palette == PalettePlace::Start)
        Fixed(io, t.Palette8, "palette");
    if (l.Tiles16)
        Fixed(io, t.Palette16, "16-bit palette");

    At(io, "texture pages", NoRoom, true);
    io.Value(t.TileCount);
    CheckCount(t.TileCount, MaxTileCount, "texture pages");
    io.TileBytes(t);
    io.Block(t.Tiles8, static_cast<std::size_t>(t.TileBytes));
    if (l.Tiles16) {
        At(io, "16-bit texture pages");
        io.Block(t.Tiles16, static_cast<std::size_t>(t.TileCount) * TilePageBytes16);
    }
    Fixed(io, t.ReservedLong, "reserved word");

    At(io, "rooms", NoRoom, true);
    io.Value(t.RoomCount);
    io.Rooms(t.Rooms, CheckCount(t.RoomCount, MaxRooms, "rooms"));
    for (std::size_t i = 0; i < t.RoomCount; ++i)
        Room(io, t.Rooms[i], i, l);

    // Sectors point into the floor data with 16-bit indices.
    Table(io, t.FloorDataCount, t.FloorData, "floor data words", MaxIndexed);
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
        Fixed(io, t.Palette8, "palette");
    Table(io, t.CameraCount, t.Cameras, "cameras");
    Table(io, t.SoundSourceCount, t.SoundSources, "sound sources");
    // Sectors name boxes, and boxes their overlaps, with 16-bit indices.
    SharedTable(io, t.BoxCount, l.Tr2Form, t.BoxesTr1, t.BoxesTr2, "boxes", MaxIndexed);
    Table(io, t.OverlapCount, t.Overlaps, "overlaps", MaxIndexed);
    // The file has no zone count: the zone block is a run of whole arrays,
    // each one word a box.
    t.ZoneCount = t.BoxCount;
    At(io, "zones");
    io.Records(t.Zones, static_cast<std::size_t>(ZoneArrayCount(l.Version)) *
                            static_cast<std::size_t>(t.ZoneCount));
    Table(io, t.AnimatedTextureCount, t.AnimatedTextures, "animated texture words");
    if (l.ObjectTexturesLate)
        Table(io, t.ObjectTextureCount, t.ObjectTextures, "object textures");
    SharedTable(io, t.ItemCount, l.Tr2Form, t.ItemsTr1, t.ItemsTr2, "items");
    io.ItemsDone(t, l);
    Fixed(io, t.LightMap, "light map");
    if (l.Palette == PalettePlace::AfterLightMap)
        Fixed(io, t.Palette8, "palette");
    Table(io, t.CinematicFrameCount, t.CinematicFrames, "cinematic frames");
    Table(io, t.DemoDataCount, t.DemoData, "demo data bytes");
    Fixed(io, t.SoundMap, "sound map", NoRoom, l.SoundMapBytes);
    Table(io, t.SoundDetailCount, t.SoundDetails, "sound details");
    if (l.Samples) {
        At(io, "samples", NoRoom, true);
        io.Value(t.SampleBytes);
        CheckCount(t.SampleBytes, static_cast<std::size_t>(INT32_MAX), "sample bytes");
        io.Block(t.Samples, static_cast<std::size_t>(t.SampleBytes));
    }
    Table(io, t.SampleIndexCount, t.SampleIndices, "sample indices");
    io.Trailing(t.Trailing);
}
