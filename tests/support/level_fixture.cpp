/*
 * Builds level files in memory for tests and turns a description of a level into the exact bytes
 * of the file. The Make functions fill a FixtureLevel from a seed, with pseudo-random numbers that
 * are threaded by reference through the room, item and box makers. LevelFileBytes then walks that
 * description in file order, checks that sizes agree, and can record where each named block starts
 * for FixtureOffset to look up. Makers and writer must agree on the record sizes that depend on
 * the version, since the writer throws when a table is not a whole number of records.
 */
#include "level_fixture.h"

#include <algorithm>

#include "fixture_bytes.h"
#include "temp_files.h"

#include <random>
#include <stdexcept>

// This file states the level file layout a second time, on purpose: the
// fixtures must not share code with the reader and writer they check.

namespace {

// Large counts the random levels reach now and then.
constexpr std::size_t LargeFloorData = 18001;
// These serve as the capacity argument of count() in MakeRandomFixtureLevel, in the unit of their
// table: words for word tables, records for the others.
constexpr std::size_t LargeMeshData = 100000;
constexpr std::size_t LargeMeshPointers = 750;
constexpr std::size_t LargeAnimations = 750;
constexpr std::size_t LargeStateChanges = 750;
constexpr std::size_t LargeAnimDispatches = 650;
constexpr std::size_t LargeAnimCommands = 3000;
constexpr std::size_t LargeMeshNodes = 3000;
constexpr std::size_t LargeFrames = 215000;
constexpr std::size_t LargeMoveables = 250;
constexpr std::size_t LargeStaticMeshes = 250;
constexpr std::size_t LargeObjectTextures = 2500;
constexpr std::size_t LargeSpriteTextures = 2000;
constexpr std::size_t LargeSpriteSequences = 250;
constexpr std::size_t LargeCameras = 40;
constexpr std::size_t LargeSoundSources = 200;
constexpr std::size_t LargeOverlaps = 13000;
constexpr std::size_t LargeAnimatedTextures = 200;
// Cinematic frames and demo data are written under a 16-bit count, so these two limits have to
// stay at or below 65535.
constexpr std::size_t LargeCinematicFrames = 600;
constexpr std::size_t LargeDemoData = 16000;
constexpr std::size_t LargeSoundDetails = 200;
constexpr std::size_t LargeSampleIndices = 255;
// From here to LargeStatics the limits hold for a single room, and a random level draws them
// afresh for each of its rooms. Room tables have 16-bit counts in the file, so 65535 is the
// ceiling here as well.
constexpr std::size_t LargeVertices = 2000;
constexpr std::size_t LargeRectangles = 3000;
constexpr std::size_t LargeTriangles = 1250;
constexpr std::size_t LargeSprites = 50;
constexpr std::size_t LargePortals = 20;
constexpr std::size_t LargeLights = 20;
constexpr std::size_t LargeStatics = 50;
constexpr std::size_t LargeItems = 300;
constexpr std::size_t LargeBoxes = 2500;

// Versions 3 and 4 share the wider records, so most layout choices ask only this. Where the two
// differ from each other (second light word, extra room bytes, place of the object textures) the
// code compares the version itself.
bool Tr2Form(int32_t version) {
    return version == 3 || version == 4;
}

// The level's bytes, noting where each named block starts.
struct Out : FixtureBytes {
    // Not owned. When null, Mark does nothing and the bytes come out the same.
    FixtureOffsets* Offsets = nullptr;

    // Call this before writing a block: it records the number of bytes written so far, which is
    // the position of the block's first byte.
    void Mark(const std::string& name) {
        if (Offsets)
            Offsets->emplace_back(name, Bytes.size());
    }
};

// Throws rather than using a test assertion, so an inconsistent description stops the test before
// any file is made from it.
void Require(bool ok, const std::string& what) {
    if (!ok)
        throw std::logic_error("fixture: " + what);
}

// Turns a byte length into a record count, for example 36 bytes of 18-byte records into 2. An
// empty table gives 0 and passes; 37 bytes would throw.
std::size_t Records(const std::vector<uint8_t>& bytes, std::size_t size, const std::string& what) {
    Require(bytes.size() % size == 0, what + " is not a whole number of records");
    return bytes.size() / size;
}

// The mark lies on the 32-bit count, not on the first record, so a test that patches record n of
// the block must go to offset + 4 + n * size.
void Counted32(Out& o, const std::string& name, const std::vector<uint8_t>& bytes,
               std::size_t size) {
    o.Mark(name);
    o.I32(static_cast<int32_t>(Records(bytes, size, name)));
    o.Append(bytes);
}

// The count is in words, not bytes: three words give a count of 3 followed by 6 bytes. As in
// Counted32, the mark lies on the count.
void Words16(Out& o, const std::string& name, const std::vector<uint16_t>& words) {
    o.Mark(name);
    o.I32(static_cast<int32_t>(words.size()));
    for (uint16_t w : words)
        o.U16(w);
}

void Words32(Out& o, const std::string& name, const std::vector<uint32_t>& words) {
    o.Mark(name);
    o.I32(static_cast<int32_t>(words.size()));
    for (uint32_t w : words)
        o.U32(w);
}

// For blocks whose size the format fixes or another field implies. No count is written, so the
// mark lies on the first data byte, and a wrong length would shift all that follows; hence the
// exact check.
void Fixed(Out& o, const std::string& name, const std::vector<uint8_t>& bytes, std::size_t size) {
    Require(bytes.size() == size, name + " must be " + std::to_string(size) + " bytes");
    o.Mark(name);
    o.Append(bytes);
}

// Writes one room, marked as "Room" and its 0-based index. Counts inside a room are 16-bit, while
// the level's tables mostly have 32-bit ones. The order of the statements is the file layout, so
// moving one changes the format.
void WriteRoom(Out& o, const FixtureRoom& room, int32_t version, std::size_t index) {
    const bool tr2 = Tr2Form(version);
    o.Mark("Room" + std::to_string(index));
    o.I32(room.X);
    o.I32(room.Z);
    o.I32(room.YBottom);
    o.I32(room.YTop);
    // An explicit DataWords is written unchecked, which lets a test state a size that disagrees
    // with the geometry that follows.
    o.U32(room.DataWords ? *room.DataWords : FixtureDataWords(room, version));

    o.U16(static_cast<uint16_t>(room.Vertices.size()));
    for (const auto& v : room.Vertices) {
        o.I16(v.X);
        o.I16(v.Y);
        o.I16(v.Z);
        o.I16(v.Light);
        // A vertex takes 8 bytes in the TR1 form and 12 in the TR2 form; FixtureDataWords counts
        // the same as 4 and 6 words.
        if (tr2) {
            o.U16(v.Attributes);
            o.U16(v.Colour);
        }
    }
    o.U16(static_cast<uint16_t>(room.Rectangles.size()));
    for (const auto& r : room.Rectangles) {
        for (uint16_t v : r.Vertices)
            o.U16(v);
        o.U16(r.Texture);
    }
    o.U16(static_cast<uint16_t>(room.Triangles.size()));
    for (const auto& t : room.Triangles) {
        for (uint16_t v : t.Vertices)
            o.U16(v);
        o.U16(t.Texture);
    }
    o.U16(static_cast<uint16_t>(Records(room.Sprites, 4, "room sprites")));
    o.Append(room.Sprites);
    o.U16(static_cast<uint16_t>(room.Portals.size()));
    for (const auto& p : room.Portals) {
        o.I16(p.AdjoiningRoom);
        for (int16_t n : p.Normal)
            o.I16(n);
        for (const auto& c : p.Corners)
            for (int16_t v : c)
                o.I16(v);
    }
    // The file holds only the two dimensions and no sector count, so a list of another length
    // would misalign the rest of the room. The product is taken as size_t; a zero dimension
    // requires an empty list.
    Require(room.Sectors.size() == std::size_t(room.SectorsZ) * room.SectorsX,
            "room sectors must be SectorsZ * SectorsX");
    o.U16(room.SectorsZ);
    o.U16(room.SectorsX);
    for (const auto& s : room.Sectors) {
        o.U16(s.FloorDataIndex);
        o.U16(s.BoxIndex);
        o.U8(s.RoomBelow);
        o.U8(static_cast<uint8_t>(s.Floor));
        o.U8(s.RoomAbove);
        o.U8(static_cast<uint8_t>(s.Ceiling));
    }
    o.U8(room.Ambient[0]);
    o.U8(room.Ambient[1]);
    // Versions 1 and 2 have neither light word, version 3 has both and version 4 only the first.
    if (tr2)
        o.I16(room.LightWord1);
    if (version == 3)
        o.I16(room.LightWord2);
    // The raw bytes are not converted between forms. Four 18-byte lights make 72 bytes, which also
    // divide into three 24-byte ones, so the check cannot catch every table made for the wrong
    // version.
    o.U16(static_cast<uint16_t>(Records(room.Lights, tr2 ? 24 : 18, "room lights")));
    o.Append(room.Lights);
    o.U16(static_cast<uint16_t>(Records(room.Statics, tr2 ? 20 : 18, "room statics")));
    o.Append(room.Statics);
    o.I16(room.AlternateRoom);
    o.U8(room.Flags[0]);
    o.U8(room.Flags[1]);
    if (version == 4)
        for (uint8_t b : room.Tr3Extra)
            o.U8(b);
}

// Advances the caller's state in place, so a value depends on the draws made before it: adding,
// dropping or moving one draw changes what is generated afterwards. Zero is replaced first because
// xorshift can never leave it.
uint32_t Next(uint32_t& state) {
    // xorshift: stable across standard libraries, unlike the distributions.
    if (state == 0)
        state = 0x6D2B79F5u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Keeps the low 16 bits of each draw. The multiplier is odd, so different seeds start from
// different states, and the added constant differs between the three Pattern functions, so one
// seed does not start them on the same sequence.
std::vector<uint16_t> PatternWords(std::size_t n, uint32_t seed) {
    std::vector<uint16_t> words(n);
    uint32_t s = seed * 2654435761u + 1;
    for (auto& w : words)
        w = static_cast<uint16_t>(Next(s));
    return words;
}

std::vector<uint32_t> PatternLongs(std::size_t n, uint32_t seed) {
    std::vector<uint32_t> words(n);
    uint32_t s = seed * 2654435761u + 7;
    for (auto& w : words)
        w = Next(s);
    return words;
}

// Everything of a level except its rooms, items and boxes, with the given
// counts (in records or words).
struct Counts {
    int32_t Tiles = 1;
    std::size_t FloorData = 6, MeshData = 9, MeshPointers = 2, Animations = 2, StateChanges = 2,
                AnimDispatches = 2, AnimCommands = 3, MeshNodes = 4, Frames = 7, Moveables = 2,
                StaticMeshes = 2, ObjectTextures = 3, SpriteTextures = 2, SpriteSequences = 2,
                Cameras = 2, SoundSources = 2, Overlaps = 3, AnimatedTextures = 3,
                CinematicFrames = 2, DemoData = 5, SoundDetails = 2, Samples = 11,
                SampleIndices = 3;
};

// Needs l.Version to be set already, as it decides which tables exist and how large the sound map
// is. Rooms, items, boxes and zones are left to the caller.
void FillTables(FixtureLevel& l, const Counts& c, uint32_t seed) {
    const bool tr2 = Tr2Form(l.Version);
    // Stepped before each table so that neighbours get different contents. With seed 1 the first
    // palette uses 101; Tiles8 then uses 102 in the TR1 form but 103 in the TR2 form, because
    // Palette16 takes a step there. Inserting a table changes the bytes of those after it.
    uint32_t k = seed * 100;
    l.Palette8 = PatternBytes(768, ++k);
    if (tr2)
        l.Palette16 = PatternBytes(1024, ++k);
    l.TileCount = c.Tiles;
    l.Tiles8 = PatternBytes(std::size_t(c.Tiles) * 65536, ++k);
    if (tr2)
        l.Tiles16 = PatternBytes(std::size_t(c.Tiles) * 131072, ++k);
    l.Reserved = {0x11, 0x22, 0x33, static_cast<uint8_t>(seed)};
    l.FloorData = PatternWords(c.FloorData, ++k);
    l.MeshData = PatternWords(c.MeshData, ++k);
    l.MeshPointers = PatternLongs(c.MeshPointers, ++k);
    l.Animations = PatternBytes(c.Animations * 32, ++k);
    l.StateChanges = PatternBytes(c.StateChanges * 6, ++k);
    l.AnimDispatches = PatternBytes(c.AnimDispatches * 8, ++k);
    l.AnimCommands = PatternWords(c.AnimCommands, ++k);
    l.MeshNodes = PatternLongs(c.MeshNodes, ++k);
    l.Frames = PatternWords(c.Frames, ++k);
    l.Moveables = PatternBytes(c.Moveables * 18, ++k);
    // The first moveable is Lara's model (object 0), which every level a
    // build starts from needs.
    std::fill(l.Moveables.begin(), l.Moveables.begin() + std::min<std::size_t>(4, l.Moveables.size()), 0);
    l.StaticMeshes = PatternBytes(c.StaticMeshes * 32, ++k);
    l.ObjectTextures = PatternBytes(c.ObjectTextures * 20, ++k);
    l.SpriteTextures = PatternBytes(c.SpriteTextures * 16, ++k);
    l.SpriteSequences = PatternBytes(c.SpriteSequences * 8, ++k);
    l.Cameras = PatternBytes(c.Cameras * 16, ++k);
    l.SoundSources = PatternBytes(c.SoundSources * 16, ++k);
    l.Overlaps = PatternWords(c.Overlaps, ++k);
    l.AnimatedTextures = PatternWords(c.AnimatedTextures, ++k);
    l.LightMap = PatternBytes(8192, ++k);
    l.CinematicFrames = PatternBytes(c.CinematicFrames * 16, ++k);
    l.DemoData = PatternBytes(c.DemoData, ++k);
    l.SoundMap = PatternBytes(tr2 ? 740 : 512, ++k);
    l.SoundDetails = PatternBytes(c.SoundDetails * 8, ++k);
    if (!tr2)
        l.Samples = PatternBytes(c.Samples, ++k);
    l.SampleIndices = PatternLongs(c.SampleIndices, ++k);
}

// Draws everything from the shared state s, so consecutive calls give different rooms. The table
// sizes come from the caller, and the version must be the one the level will be written in, since
// lights and statics are sized for it here.
FixtureRoom MakeRoom(int32_t version, uint32_t& s, std::size_t vertices, std::size_t rectangles,
                     std::size_t triangles, std::size_t sprites, std::size_t portals,
                     uint16_t sectorsZ, uint16_t sectorsX, std::size_t lights,
                     std::size_t statics) {
    const bool tr2 = Tr2Form(version);
    FixtureRoom r;
    // A multiple of 1024 from 0 to 64512.
    r.X = static_cast<int32_t>(Next(s) % 64) * 1024;
    r.Z = static_cast<int32_t>(Next(s) % 64) * 1024;
    // Steps of 256 from 0 to 3840. The top is 4096 less, thus always the smaller number: a bottom
    // of 512 gives a top of -3584.
    r.YBottom = static_cast<int32_t>(Next(s) % 16) * 256;
    r.YTop = r.YBottom - 4096;
    for (std::size_t i = 0; i < vertices; ++i) {
        FixtureVertex v;
        v.X = static_cast<int16_t>(Next(s));
        v.Y = static_cast<int16_t>(Next(s));
        v.Z = static_cast<int16_t>(Next(s));
        v.Light = static_cast<int16_t>(Next(s));
        if (tr2) {
            v.Attributes = static_cast<uint16_t>(Next(s));
            v.Colour = static_cast<uint16_t>(Next(s));
        }
        r.Vertices.push_back(v);
    }
    // Keeps indices below the vertex count. Without vertices it returns 0 and draws nothing, which
    // avoids a remainder by zero.
    const auto vertex = [&] { return static_cast<uint16_t>(vertices ? Next(s) % vertices : 0); };
    // The indices and the texture are drawn inside braces, which C++ evaluates from left to right.
    // The same draws as plain function arguments would have no guaranteed order.
    for (std::size_t i = 0; i < rectangles; ++i)
        r.Rectangles.push_back(
            {{vertex(), vertex(), vertex(), vertex()}, static_cast<uint16_t>(Next(s))});
    for (std::size_t i = 0; i < triangles; ++i)
        r.Triangles.push_back({{vertex(), vertex(), vertex()}, static_cast<uint16_t>(Next(s))});
    r.Sprites = PatternBytes(sprites * 4, Next(s));
    for (std::size_t i = 0; i < portals; ++i) {
        FixturePortal p;
        p.AdjoiningRoom = static_cast<int16_t>(Next(s) % 8);
        for (auto& n : p.Normal)
            n = static_cast<int16_t>(Next(s));
        for (auto& c : p.Corners)
            for (auto& v : c)
                v = static_cast<int16_t>(Next(s));
        r.Portals.push_back(p);
    }
    r.SectorsZ = sectorsZ;
    r.SectorsX = sectorsX;
    for (std::size_t i = 0; i < std::size_t(sectorsZ) * sectorsX; ++i) {
        FixtureSector sec;
        sec.FloorDataIndex = static_cast<uint16_t>(Next(s));
        sec.BoxIndex = static_cast<uint16_t>(Next(s));
        sec.RoomBelow = static_cast<uint8_t>(Next(s));
        sec.Floor = static_cast<int8_t>(Next(s));
        sec.RoomAbove = static_cast<uint8_t>(Next(s));
        sec.Ceiling = static_cast<int8_t>(Next(s));
        r.Sectors.push_back(sec);
    }
    r.Ambient = {static_cast<uint8_t>(Next(s)), static_cast<uint8_t>(Next(s))};
    if (tr2)
        r.LightWord1 = static_cast<int16_t>(Next(s));
    if (version == 3)
        r.LightWord2 = static_cast<int16_t>(Next(s));
    r.Lights = PatternBytes(lights * (tr2 ? 24 : 18), Next(s));
    r.Statics = PatternBytes(statics * (tr2 ? 20 : 18), Next(s));
    // Gives -1, 0 or 1. The cast comes before the subtraction because 0 - 1 in unsigned arithmetic
    // would wrap to a huge value.
    r.AlternateRoom = static_cast<int16_t>(Next(s) % 3) - 1;
    r.Flags = {static_cast<uint8_t>(Next(s)), static_cast<uint8_t>(Next(s))};
    if (version == 4)
        r.Tr3Extra = {static_cast<uint8_t>(Next(s)), static_cast<uint8_t>(Next(s)),
                      static_cast<uint8_t>(Next(s))};
    return r;
}

// Fields take any value of their type, so type and room need not refer to anything in the level.
// The second intensity costs a draw only in the TR2 form, so from there on the forms differ for
// the same state.
FixtureItem MakeItem(int32_t version, uint32_t& s) {
    FixtureItem it;
    it.Type = static_cast<int16_t>(Next(s));
    it.Room = static_cast<int16_t>(Next(s));
    it.X = static_cast<int32_t>(Next(s));
    it.Y = static_cast<int32_t>(Next(s));
    it.Z = static_cast<int32_t>(Next(s));
    it.Angle = static_cast<int16_t>(Next(s));
    it.Intensity = static_cast<int16_t>(Next(s));
    if (Tr2Form(version))
        it.Intensity2 = static_cast<int16_t>(Next(s));
    it.Flags = static_cast<uint16_t>(Next(s));
    return it;
}

// In the TR2 form the bounds run from 0 to 255 * 1024 = 261120, which LevelFileBytes divides back
// into one byte each. Minimum and maximum are drawn independently, so they are not ordered.
FixtureBox MakeBox(int32_t version, uint32_t& s) {
    FixtureBox b;
    if (Tr2Form(version)) {
        // Whole sectors, so the TR2 form (sector bytes) carries them exactly.
        b.Zmin = static_cast<int32_t>(Next(s) % 256) * 1024;
        b.Zmax = static_cast<int32_t>(Next(s) % 256) * 1024;
        b.Xmin = static_cast<int32_t>(Next(s) % 256) * 1024;
        b.Xmax = static_cast<int32_t>(Next(s) % 256) * 1024;
    } else {
        b.Zmin = static_cast<int32_t>(Next(s));
        b.Zmax = static_cast<int32_t>(Next(s));
        b.Xmin = static_cast<int32_t>(Next(s));
        b.Xmax = static_cast<int32_t>(Next(s));
    }
    b.TrueFloor = static_cast<int16_t>(Next(s));
    b.OverlapIndex = static_cast<int16_t>(Next(s));
    return b;
}

// Versions 1 and 2 share one word, so the word alone cannot tell their files apart. The makers
// call this before generating anything, and an unknown version throws here.
uint32_t DefaultWord(int32_t version) {
    switch (version) {
    case 1:
    case 2:
        return VersionWordTr1;
    case 3:
        return VersionWordTr2;
    case 4:
        return VersionWordTr3b;
    }
    throw std::logic_error("fixture: version must be 1 to 4");
}

} // namespace

// Spends one draw on four bytes, lowest byte first, so the result does not depend on the host's
// byte order. The one to three bytes left over take a draw each: for n = 6, one draw fills bytes 0
// to 3 and two more fill bytes 4 and 5.
std::vector<uint8_t> PatternBytes(std::size_t n, uint32_t seed) {
    std::vector<uint8_t> bytes(n);
    uint32_t s = seed * 2654435761u + 3;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint32_t v = Next(s);
        bytes[i] = static_cast<uint8_t>(v);
        bytes[i + 1] = static_cast<uint8_t>(v >> 8);
        bytes[i + 2] = static_cast<uint8_t>(v >> 16);
        bytes[i + 3] = static_cast<uint8_t>(v >> 24);
    }
    for (; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(Next(s));
    return bytes;
}

// A rectangle is 4 indices and a texture, a triangle 3 and a texture, a sprite 2 words, and the
// final 4 are the count words of these tables. With 5 vertices, 2 rectangles, 2 triangles and 1
// sprite this is 20 + 10 + 8 + 2 + 4 = 44 words in the TR1 form, 54 in the TR2 form.
uint32_t FixtureDataWords(const FixtureRoom& room, int32_t version) {
    const uint32_t vertexWords = Tr2Form(version) ? 6 : 4;
    return vertexWords * static_cast<uint32_t>(room.Vertices.size()) +
           5 * static_cast<uint32_t>(room.Rectangles.size()) +
           4 * static_cast<uint32_t>(room.Triangles.size()) +
           2 * static_cast<uint32_t>(room.Sprites.size() / 4) + 4;
}

// Relies on the default Counts, none of which is zero. The two rooms have 5 and 6 vertices, so a
// mix-up of rooms shows in their sizes. Trailing stays empty.
FixtureLevel MakeFixtureLevel(int32_t version, uint32_t seed) {
    FixtureLevel l;
    l.Version = version;
    l.VersionWord = DefaultWord(version);
    FillTables(l, Counts{}, seed);
    uint32_t s = seed * 7919u + 17;
    for (int i = 0; i < 2; ++i)
        l.Rooms.push_back(MakeRoom(version, s, 5 + i, 2, 2, 1, 1, 2, 3, 1, 2));
    for (int i = 0; i < 3; ++i)
        l.Items.push_back(MakeItem(version, s));
    for (int i = 0; i < 2; ++i)
        l.Boxes.push_back(MakeBox(version, s));
    // Sized from the boxes, so it has to come after them: two boxes need 24 bytes in the TR1 form
    // and 40 in the TR2 form.
    l.Zones = PatternBytes(l.Boxes.size() * (Tr2Form(version) ? 20 : 12), seed + 99);
    return l;
}

// Starts from the small level and overwrites only some tables. The large room and the 400 items
// are added to those already there, making 3 rooms and 403 items, whereas the boxes are replaced.
FixtureLevel MakeLargeFixtureLevel(int32_t version, uint32_t seed) {
    FixtureLevel l = MakeFixtureLevel(version, seed);
    const bool tr2 = Tr2Form(version);
    uint32_t k = seed * 1000 + 500;
    l.CinematicFrames = PatternBytes(600 * 16, ++k);
    l.Cameras = PatternBytes(34 * 16, ++k);
    l.Frames = PatternWords(250000, ++k);
    l.MeshData = PatternWords(228576, ++k);
    l.Overlaps = PatternWords(12711, ++k);
    l.FloorData = PatternWords(23289, ++k);
    uint32_t s = seed * 31 + 5;
    l.Rooms.push_back(MakeRoom(version, s, 2600, 3500, 1500, 3, 4, 32, 32, 20, 60));
    for (int i = 0; i < 400; ++i)
        l.Items.push_back(MakeItem(version, s));
    l.Boxes.clear();
    for (int i = 0; i < 3000; ++i)
        l.Boxes.push_back(MakeBox(version, s));
    // The zones of the small level cover two boxes only, so they must be rebuilt for 3000 or
    // LevelFileBytes would throw.
    l.Zones = PatternBytes(l.Boxes.size() * (tr2 ? 20 : 12), ++k);
    return l;
}

FixtureLevel MakeRandomFixtureLevel(int32_t version, uint32_t seed) {
    FixtureLevel l;
    l.Version = version;
    l.VersionWord = DefaultWord(version);
    uint32_t s = seed * 2246822519u + 0x9E3779B9u;
    if (s == 0)
        s = 1;
    // Mostly small counts, sometimes zero, now and then a large one (the
    // sizes of large retail levels, and past them).
    const auto count = [&](std::size_t capacity, std::size_t usual) -> std::size_t {
        // Of 16 rolls, one gives zero, one the full capacity, and the other 14 a further draw from
        // 0 to usual. For floor data that means 18001 words about once in 16 levels and otherwise
        // at most 200.
        const uint32_t roll = Next(s) % 16;
        if (roll == 0)
            return 0;
        if (roll == 1)
            return capacity;
        return Next(s) % (usual + 1);
    };
    Counts c;
    c.Tiles = static_cast<int32_t>(Next(s) % 3);
    c.FloorData = count(LargeFloorData, 200);
    c.MeshData = count(LargeMeshData, 500);
    c.MeshPointers = count(LargeMeshPointers, 40);
    c.Animations = count(LargeAnimations, 40);
    c.StateChanges = count(LargeStateChanges, 40);
    c.AnimDispatches = count(LargeAnimDispatches, 40);
    c.AnimCommands = count(LargeAnimCommands, 40);
    c.MeshNodes = count(LargeMeshNodes, 40);
    c.Frames = count(LargeFrames, 1000);
    c.Moveables = count(LargeMoveables, 40);
    c.StaticMeshes = count(LargeStaticMeshes, 40);
    c.ObjectTextures = count(LargeObjectTextures, 100);
    c.SpriteTextures = count(LargeSpriteTextures, 60);
    c.SpriteSequences = count(LargeSpriteSequences, 20);
    c.Cameras = count(LargeCameras, 15);
    c.SoundSources = count(LargeSoundSources, 20);
    c.Overlaps = count(LargeOverlaps, 100);
    c.AnimatedTextures = count(LargeAnimatedTextures, 30);
    c.CinematicFrames = count(LargeCinematicFrames, 30);
    c.DemoData = count(LargeDemoData, 300);
    c.SoundDetails = count(LargeSoundDetails, 30);
    // Drawn for all versions although only the TR1 form has samples, so the draws up to this point
    // are the same whatever the version.
    c.Samples = count(200000, 3000);
    c.SampleIndices = count(LargeSampleIndices, 30);
    FillTables(l, c, Next(s));

    const std::size_t rooms = count(12, 6);
    for (std::size_t i = 0; i < rooms; ++i) {
        // From 0 to 32 sectors a side. A zero side gives a room without sectors, which WriteRoom
        // accepts.
        const uint16_t sz = static_cast<uint16_t>(Next(s) % 33);
        const uint16_t sx = static_cast<uint16_t>(Next(s) % 33);
        l.Rooms.push_back(MakeRoom(version, s, count(LargeVertices, 60), count(LargeRectangles, 60),
                                   count(LargeTriangles, 30), count(LargeSprites, 5),
                                   count(LargePortals, 4), sz, sx, count(LargeLights, 4),
                                   count(LargeStatics, 6)));
    }
    const std::size_t items = count(LargeItems, 30);
    for (std::size_t i = 0; i < items; ++i)
        l.Items.push_back(MakeItem(version, s));
    const std::size_t boxes = count(LargeBoxes, 60);
    for (std::size_t i = 0; i < boxes; ++i)
        l.Boxes.push_back(MakeBox(version, s));
    l.Zones = PatternBytes(l.Boxes.size() * (Tr2Form(version) ? 20 : 12), Next(s));
    if (Next(s) % 4 == 0)
        l.Trailing = PatternBytes(Next(s) % 64 + 1, Next(s));
    return l;
}

// Writes the blocks in file order, with the version choosing which exist and where they go. The
// version word is not compared with the version, so a test can write a mismatched one.
std::vector<uint8_t> LevelFileBytes(const FixtureLevel& l, FixtureOffsets* offsets) {
    const int32_t v = l.Version;
    Require(v >= 1 && v <= 4, "version must be 1 to 4");
    const bool tr2 = Tr2Form(v);
    Out o;
    o.Offsets = offsets;
    // FixtureOffset returns the first match, so entries left from an earlier call would hide the
    // new ones.
    if (offsets)
        offsets->clear();

    o.Mark("VersionWord");
    o.U32(l.VersionWord);
    // The 8-bit palette has three places: here for versions 3 and 4, before the cameras for
    // version 2, and after the light map for version 1. It is written once in each, always marked
    // "Palette8".
    if (tr2) {
        Fixed(o, "Palette8", l.Palette8, 768);
        Fixed(o, "Palette16", l.Palette16, 1024);
    }
    o.Mark("TileCount");
    o.I32(l.TileCount);
    // A negative tile count is written as it stands but calls for an empty tile block. Without the
    // clamp it would become an enormous size_t.
    Fixed(o, "Tiles8", l.Tiles8, std::size_t(std::max(l.TileCount, 0)) * 65536);
    if (tr2)
        Fixed(o, "Tiles16", l.Tiles16, std::size_t(std::max(l.TileCount, 0)) * 131072);
    o.Mark("Reserved");
    for (uint8_t b : l.Reserved)
        o.U8(b);

    o.Mark("Rooms");
    o.U16(static_cast<uint16_t>(l.Rooms.size()));
    for (std::size_t i = 0; i < l.Rooms.size(); ++i)
        WriteRoom(o, l.Rooms[i], v, i);

    Words16(o, "FloorData", l.FloorData);
    Words16(o, "MeshData", l.MeshData);
    Words32(o, "MeshPointers", l.MeshPointers);
    Counted32(o, "Animations", l.Animations, 32);
    Counted32(o, "StateChanges", l.StateChanges, 6);
    Counted32(o, "AnimDispatches", l.AnimDispatches, 8);
    Words16(o, "AnimCommands", l.AnimCommands);
    Words32(o, "MeshNodes", l.MeshNodes);
    Words16(o, "Frames", l.Frames);
    Counted32(o, "Moveables", l.Moveables, 18);
    Counted32(o, "StaticMeshes", l.StaticMeshes, 32);
    // Version 4 has this table after the animated textures instead.
    if (v != 4)
        Counted32(o, "ObjectTextures", l.ObjectTextures, 20);
    Counted32(o, "SpriteTextures", l.SpriteTextures, 16);
    Counted32(o, "SpriteSequences", l.SpriteSequences, 8);
    if (v == 2)
        Fixed(o, "Palette8", l.Palette8, 768);
    Counted32(o, "Cameras", l.Cameras, 16);
    Counted32(o, "SoundSources", l.SoundSources, 16);

    o.Mark("Boxes");
    o.I32(static_cast<int32_t>(l.Boxes.size()));
    for (const auto& b : l.Boxes) {
        // A box takes 8 bytes here and 20 in the other form. The division drops any part of a
        // sector, so 1500 is written as 1, and the byte holds only up to 255 sectors: 262144 would
        // come out as 0.
        if (tr2) {
            o.U8(static_cast<uint8_t>(b.Zmin / 1024));
            o.U8(static_cast<uint8_t>(b.Zmax / 1024));
            o.U8(static_cast<uint8_t>(b.Xmin / 1024));
            o.U8(static_cast<uint8_t>(b.Xmax / 1024));
        } else {
            o.I32(b.Zmin);
            o.I32(b.Zmax);
            o.I32(b.Xmin);
            o.I32(b.Xmax);
        }
        o.I16(b.TrueFloor);
        o.I16(b.OverlapIndex);
    }
    Words16(o, "Overlaps", l.Overlaps);
    // The zone block has no count of its own; its length follows from the box count, so a mismatch
    // would displace all later blocks.
    Require(Records(l.Zones, tr2 ? 20 : 12, "zones") == l.Boxes.size(),
            "zones must hold one record a box");
    o.Mark("Zones");
    o.Append(l.Zones);
    Words16(o, "AnimatedTextures", l.AnimatedTextures);
    if (v == 4)
        Counted32(o, "ObjectTextures", l.ObjectTextures, 20);

    o.Mark("Items");
    o.I32(static_cast<int32_t>(l.Items.size()));
    for (const auto& it : l.Items) {
        o.I16(it.Type);
        o.I16(it.Room);
        o.I32(it.X);
        o.I32(it.Y);
        o.I32(it.Z);
        o.I16(it.Angle);
        o.I16(it.Intensity);
        if (tr2)
            o.I16(it.Intensity2);
        o.U16(it.Flags);
    }
    Fixed(o, "LightMap", l.LightMap, 8192);
    if (v == 1)
        Fixed(o, "Palette8", l.Palette8, 768);

    o.Mark("CinematicFrames");
    o.U16(static_cast<uint16_t>(Records(l.CinematicFrames, 16, "cinematic frames")));
    o.Append(l.CinematicFrames);
    o.Mark("DemoData");
    o.U16(static_cast<uint16_t>(l.DemoData.size()));
    o.Append(l.DemoData);
    const std::size_t soundMap = tr2 ? 740 : 512;
    // An empty sound map stands for zeros of the right length, so a hand-made description need not
    // know the size for its version. Any other length must match exactly.
    Fixed(o, "SoundMap", l.SoundMap.empty() ? std::vector<uint8_t>(soundMap) : l.SoundMap,
          soundMap);
    Counted32(o, "SoundDetails", l.SoundDetails, 8);
    // With a record size of 1 the count is the number of sample bytes.
    if (!tr2)
        Counted32(o, "Samples", l.Samples, 1);
    Words32(o, "SampleIndices", l.SampleIndices);
    // Marked before the trailing bytes, so "End" is the file size only when there are none.
    o.Mark("End");
    o.Append(l.Trailing);
    // The bytes are a member of a local, which a plain return would copy; the move hands over the
    // buffer.
    return std::move(o.Bytes);
}

// Searches for the exact name and returns the first match. Asking for a block the version lacks,
// such as "Palette16" in a TR1 file, throws instead of giving a usable offset.
std::size_t FixtureOffset(const FixtureOffsets& offsets, const std::string& name) {
    for (const auto& [n, at] : offsets)
        if (n == name)
            return at;
    throw std::logic_error("fixture: no block " + name);
}

std::string FixtureFolder() {
    // Lives as long as the test process, so runs leave nothing behind.
    static const TempFolder folder("fixtures");
    return folder.Path.string();
}

// Keeps the name as given, ending included, because version 1 and 2 files start with the same word
// and are told apart by that ending.
std::string WriteFixtureFile(const std::vector<uint8_t>& bytes, const std::string& name) {
    const std::string path = FixtureFolder() + "/" + name;
    WriteBytes(path, bytes);
    return path;
}
