#pragma once

// A level that the game loads and plays, described as a FixtureLevel: every
// index of it points inside its target, so the level checker finds nothing.
// Tests break one thing of it and expect exactly that to be found.
//
// Two rooms of 3 x 3 sectors side by side (room 0 at x 0, room 1 at x 2048,
// overlapping by their border column), each with four vertices, a rectangle,
// a triangle, a sprite, a light, a static and a portal into the other (opening
// on the edge the rooms share). Floor
// data words:
//   1: floor slant (room 0's inner sector 4)
//   3: portal to room 1, then a trigger on item 0 and camera 0 (room 0's
//      east border sector 7)
//  10: a trigger pulling towards the sink camera 1 (room 1's inner sector 4)
// One box per room (each overlapping the other), two items (Lara, whose
// model is moveable 0, and a pickup drawn by sprite sequence 0), camera 0 in
// room 0 and the sink camera 1, one sound source, and small but complete
// mesh, animation, texture and sound tables.

#include "level_fixture.h"

#include <array>
#include <cstdint>
#include <vector>

FixtureLevel MakeValidFixtureLevel(int32_t version);

// The object type of the valid level's sprite sequence and second item.
constexpr int16_t FixturePickupType = 110;

// The words of an object mesh: `vertices` shaded vertices at the origin and
// textured triangles of three vertex indices and a texture word, padded to
// four bytes.
std::vector<uint16_t> FixtureMeshWords(uint16_t vertices,
                                       const std::vector<std::array<uint16_t, 4>>& triangles);

// The valid level as the games ship theirs, never through a build: word 0 of
// the floor data is 0 (so every word counts as added), the sectors without
// floor data point at index 0, and camera 0 stands outside its room's floor
// plan (x -3000, room 0), looking in.
FixtureLevel MakeShippedFixtureLevel(int32_t version);
