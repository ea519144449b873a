#pragma once

// What each game's engine can take, one table per game. The checker holds a
// level to its game's table, and so do the build, the items tool and the
// editor's room properties. Most of these limits are fixed arrays the games
// fill without a bounds check: past them the game quits while loading,
// crashes or overwrites memory, so the checker reports a fault. A few only
// make the game draw less, and give a warning.

#include <cstdint>
#include <string>

struct GameLimit {
    long long Most = 0;  // the most the game takes; 0 when no limit is known
    bool Fault = true;   // past it the game quits, crashes or corrupts memory
    const char* What = ""; // what is counted: "items in a level"
};

struct GameLimits {
    const char* Game; // "TR1", "TR1 Gold", "TR2", "TR3"
    GameLimit Items;          // items in the level file
    GameLimit Rooms;
    GameLimit RoomVertices;   // vertices of one room (the game's vertex buffer)
    GameLimit MeshVertices;   // vertices of one object mesh (the same buffer)
    GameLimit RoomRectangles; // a room's face counts, as its data stores them
    GameLimit RoomTriangles;
    GameLimit RoomFaces;      // faces of one room drawn in a frame (draws less)
    GameLimit RoomPortals;    // portals of a room Lara stands in
    GameLimit ObjectTextures;
    GameLimit TexturePages;
    GameLimit TexturePagesSafe; // what the game is known to handle in practice
    GameLimit SpriteTextures;
    GameLimit MoveableTypes;  // object IDs below this have a slot
    GameLimit StaticTypes;    // static mesh IDs below this have a slot
    GameLimit Boxes;
    GameLimit SampleIndices;
    GameLimit DemoBytes;
};

// The table of the game a level of this LevelVersion is for; TR1's for an
// unknown version.
const GameLimits& LimitsOfGame(int32_t levelVersion);

// "1682 vertices of one room, past TR1's limit of 1500".
std::string PastLimitText(const GameLimits& game, const GameLimit& limit, long long count);

inline bool PastLimit(const GameLimit& limit, long long count) {
    return limit.Most > 0 && count > limit.Most;
}
