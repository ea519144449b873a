#pragma once

// A room as the room properties dialog describes it, held to its game's
// limits before it exists: its sectors laid out as a new room's, its mesh
// generated and welded as the build does, and the counts compared with the
// game's table (game_limits.h).

#include "../editor/model/editor_state.h"

#include <cstdint>
#include <string>

// What the build would make of a room of these dialog values. `editing` is
// the room the dialog edits (null for a new room): while the size stays its
// own, OK keeps its sectors as they are, raised and cut ones included (the
// default heights only set the room's top and bottom), so they are what is
// counted; a new size lays every sector out afresh.
struct BuiltRoomCounts {
    long long Vertices = 0, Rectangles = 0, Triangles = 0;
    std::string Problem; // why the mesh cannot be made at all; empty when it can
};
BuiltRoomCounts CountBuiltRoom(const RoomDialogValues& values, int32_t levelVersion,
                               const Room* editing = nullptr);

// Empty when a room of these values fits the game of `levelVersion`; else,
// in the editor's words, each limit it would pass once built.
std::string RoomLimitMessage(const RoomDialogValues& values, int32_t levelVersion,
                             const Room* editing = nullptr);

// The LevelVersion of the level file at `path` by its version word: TR1
// (whose limits hold without a base level) when it cannot be read or is no
// level. TR1 Gold shares TR1's word and limits.
int32_t LevelVersionOfFile(const std::string& path);
