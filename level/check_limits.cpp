#include "check_context.h"
#include "check_rules.h"

#include "game_limits.h"

// The level held to its game's engine limits (game_limits.h): past a limit
// the game crashes or corrupts memory is a fault, past one where it only
// draws less a warning. Also what every level needs to start: a model for
// each item's type, and exactly one Lara.

namespace check {
namespace {

constexpr long long LaraType = 0;

const GameLimits& Game(const CheckContext& c) {
    return LimitsOfGame(c.image.LevelVersion);
}

// A count of the whole level against a limit, as table `table`.
void Limit(CheckContext& c, const char* table, const GameLimit& limit, long long count) {
    if (!PastLimit(limit, count))
        return;
    const std::string text = PastLimitText(Game(c), limit, count);
    if (limit.Fault)
        c.Fault(table, -1, text);
    else
        c.Warn(table, -1, text);
}

void RoomLimit(CheckContext& c, const char* table, const GameLimit& limit, long long count,
               int room) {
    if (!PastLimit(limit, count))
        return;
    const std::string text = PastLimitText(Game(c), limit, count);
    if (limit.Fault)
        c.Fault(table, -1, text, room);
    else
        c.Warn(table, -1, text, room);
}

// An object ID the game has no slot for.
void IdLimit(CheckContext& c, const char* table, std::size_t index, const GameLimit& limit,
             long long id) {
    if (limit.Most > 0 && (id < 0 || id >= limit.Most))
        c.Fault(table, (long long)index, "ID " + Num(id) + " has no slot: " + Game(c).Game +
                                             " has " + Num(limit.Most) + " " + limit.What +
                                             " (0 to " + Num(limit.Most - 1) + ")");
}

long long ItemType(const CheckContext& c, std::size_t i) {
    return c.tr2 ? c.image.ItemsTr2[i].Type : c.image.ItemsTr1[i].Type;
}

// Every item needs a moveable or a sprite sequence of its type: the games
// set an item up from its type's model and read garbage without one. The
// level needs exactly one Lara: with none the game has no player and
// crashes on start, with more the last one takes the player's place and the
// others stand about; unless it plays a cutscene (our inference: such levels
// carry cinematic frames and show Lara as an actor of their own).
void CheckItemModels(CheckContext& c) {
    const LevelImage& image = c.image;
    std::unordered_set<long long> models;
    for (std::size_t i = 0, n = InUse(image.MoveableCount, image.Moveables); i < n; ++i)
        models.insert(U32(image.Moveables[i].Bytes));
    for (std::size_t i = 0, n = InUse(image.SpriteSequenceCount, image.SpriteSequences); i < n; ++i)
        models.insert(I32(image.SpriteSequences[i].Bytes));
    std::vector<std::size_t> laras;
    for (std::size_t i = 0; i < c.items; ++i) {
        const long long type = ItemType(c, i);
        if (type == LaraType)
            laras.push_back(i);
        if (!models.count(type))
            c.Fault("item", (long long)i, "its type " + Num(type) +
                                              " has no model in the level (no moveable or sprite sequence)");
    }
    if (laras.size() > 1) {
        std::string list;
        for (std::size_t i : laras)
            list += (list.empty() ? "" : ", ") + Num((long long)i);
        c.Fault("item", -1, "the level has " + Num((long long)laras.size()) +
                                " Laras (items " + list + "), the game takes one");
    } else if (laras.empty() && image.CinematicFrameCount == 0) {
        c.Fault("item", -1, "the level has no Lara (no item of type 0)");
    }
}

void CheckObjectIds(CheckContext& c) {
    const LevelImage& image = c.image;
    const GameLimits& game = Game(c);
    for (std::size_t i = 0, n = InUse(image.MoveableCount, image.Moveables); i < n; ++i)
        IdLimit(c, "moveable", i, game.MoveableTypes, U32(image.Moveables[i].Bytes));
    for (std::size_t i = 0, n = InUse(image.StaticMeshCount, image.StaticMeshes); i < n; ++i)
        IdLimit(c, "static mesh", i, game.StaticTypes, U32(image.StaticMeshes[i].Bytes));
}

} // namespace

void CheckRoomLimits(CheckContext& c, int r) {
    const LevelRoom& room = c.image.Rooms[r];
    const GameLimits& game = Game(c);
    RoomLimit(c, "vertex", game.RoomVertices, room.VertexCount, r);
    RoomLimit(c, "rectangle", game.RoomRectangles, room.RectangleCount, r);
    RoomLimit(c, "triangle", game.RoomTriangles, room.TriangleCount, r);
    RoomLimit(c, "room", game.RoomFaces, room.RectangleCount + room.TriangleCount, r);
    RoomLimit(c, "portal", game.RoomPortals, room.PortalCount, r);
}

void CheckLimits(CheckContext& c) {
    const LevelImage& image = c.image;
    const GameLimits& game = Game(c);
    Limit(c, "item", game.Items, image.ItemCount);
    Limit(c, "room", game.Rooms, image.RoomCount);
    Limit(c, "object texture", game.ObjectTextures, image.ObjectTextureCount);
    Limit(c, "texture page", game.TexturePages, image.TileCount);
    if (!PastLimit(game.TexturePages, image.TileCount))
        Limit(c, "texture page", game.TexturePagesSafe, image.TileCount);
    Limit(c, "sprite texture", game.SpriteTextures, image.SpriteTextureCount);
    Limit(c, "box", game.Boxes, image.BoxCount);
    Limit(c, "sample index", game.SampleIndices, image.SampleIndexCount);
    Limit(c, "demo data", game.DemoBytes, image.DemoDataCount);
    // The games quit while loading a level without sounds.
    if (image.SoundDetailCount <= 0 || image.SampleIndexCount <= 0)
        c.Fault("sound detail", -1, "the level has no sounds (" + Num(image.SoundDetailCount) +
                                        " sound details, " + Num(image.SampleIndexCount) +
                                        " samples): the game needs at least one of each");
    CheckObjectIds(c);
    CheckItemModels(c);
}

} // namespace check
