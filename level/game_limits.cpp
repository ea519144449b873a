#include "game_limits.h"

#include "level_image.h"

// The values are those of the original executables as their decompilations
// show them; a few are maintainers' reports, marked so below. Where nothing
// is known the limit is 0 and nothing is checked.

namespace {

// Shared by the four games: fixed arrays and field widths of the common
// engine code.
constexpr GameLimit Items256{256, true, "items in a level"};
constexpr GameLimit Rooms1024{1024, true, "rooms"};
constexpr GameLimit VertexBuffer{1500, true, "vertices of one room"};
constexpr GameLimit MeshVertexBuffer{1500, true, "vertices of one object mesh"};
// A room's face counts are 16-bit signed words of its data.
constexpr GameLimit Rectangles{32767, true, "rectangles of one room"};
constexpr GameLimit Triangles{32767, true, "triangles of one room"};
constexpr GameLimit Pages32{32, true, "texture pages"};
constexpr GameLimit Sprites512{512, true, "sprite textures"};
constexpr GameLimit Statics50{50, true, "static mesh IDs"};
constexpr GameLimit NoLimit{};

const GameLimits Tr1{
    "TR1",
    Items256,
    Rooms1024,
    VertexBuffer,
    MeshVertexBuffer,
    Rectangles,
    Triangles,
    // The size of TR1's polygon buffer is not known.
    NoLimit,
    // Lara's room and the rooms its portals lead into fill a list of 12 on
    // the stack.
    {11, true, "portals of one room"},
    {2048, true, "object textures"},
    Pages32,
    NoLimit,
    Sprites512,
    {191, true, "moveable object IDs"},
    Statics50,
    NoLimit,
    NoLimit, // samples are not counted, only the memory pool holds them
    {36000, true, "bytes of demo data"},
};

// No limit of the Unfinished Business executable is known to differ from
// TR1's: it is the same format and engine family, but that is a maintainers'
// report, not a reading of its code.
GameLimits MakeTr1Gold() {
    GameLimits g = Tr1;
    g.Game = "TR1 Gold";
    return g;
}
const GameLimits Tr1Gold = MakeTr1Gold();

// TR2 differs from TR1 where its decompilation shows other sizes.
GameLimits MakeTr2() {
    GameLimits g = Tr1;
    g.Game = "TR2";
    // The software renderer sorts 4000 polygons a frame (unchecked), the
    // hardware renderer drops what its buffer cannot hold: one room past it
    // cannot be drawn whole.
    g.RoomFaces = {4000, false, "faces of one room drawn in a frame"};
    // Lara's collision list holds her room and 19 more.
    g.RoomPortals = {19, true, "portals of one room"};
    // Maintainers put the practical limit at 16 pages, as title and
    // background pictures share the 32 slots; why exactly is not known.
    g.TexturePagesSafe = {16, false, "texture pages the game is known to handle"};
    g.MoveableTypes = {265, true, "moveable object IDs"};
    g.SampleIndices = {500, true, "sample indices"};
    return g;
}
const GameLimits Tr2 = MakeTr2();

// TR3 differs from TR2 where its decompilation shows other sizes.
GameLimits MakeTr3() {
    GameLimits g = Tr2;
    g.Game = "TR3";
    // 4000 polygons a frame as well, but the game drops the rest.
    g.ObjectTextures = {4096, true, "object textures"};
    g.TexturePagesSafe = NoLimit;
    g.MoveableTypes = {376, true, "moveable object IDs"};
    // Box numbers are 11 bits, and 2047 means none.
    g.Boxes = {2047, true, "boxes"};
    g.DemoBytes = {14432, true, "bytes of demo data"};
    return g;
}
const GameLimits Tr3 = MakeTr3();

} // namespace

const GameLimits& LimitsOfGame(int32_t levelVersion) {
    switch (levelVersion) {
    case LevelVersionTr1Gold:
        return Tr1Gold;
    case LevelVersionTr2:
        return Tr2;
    case LevelVersionTr3:
        return Tr3;
    default:
        return Tr1;
    }
}

std::string PastLimitText(const GameLimits& game, const GameLimit& limit, long long count) {
    return std::to_string(count) + " " + limit.What + ", past " + game.Game + "'s limit of " +
           std::to_string(limit.Most);
}
