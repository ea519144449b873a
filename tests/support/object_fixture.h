#pragma once

// Object fixtures for the tests: meshes, moveables, mesh-tree nodes, first
// frames in both rotation layouts, static meshes and sprites, appended to a
// FixtureLevel as the game lays them out, written field by field without the
// code that reads them.
//
//     FixtureLevel level = MakeFixtureLevel(LevelVersionTr1);
//     ClearFixtureObjects(level);
//     const uint16_t mesh = AddFixtureMesh(level, OneTriangleMesh());
//     const uint32_t frame = AddFixtureFrame(level, {10, 20, 30}, {FixtureRotation{0, 256, 0}});
//     AddFixtureMoveable(level, 7, 1, mesh, 0, frame, 0);

#include "level_fixture.h"

#include <array>
#include <cstdint>
#include <vector>

struct FixtureMeshFace {
    std::vector<uint16_t> Vertices; // 3 or 4
    uint16_t Word = 0;              // texture, or colour for a coloured face
    bool Coloured = false;
};

struct FixtureMesh {
    std::vector<std::array<int16_t, 3>> Vertices;
    // Empty: the mesh carries normals (one (0, -16384, 0) a vertex);
    // otherwise one shade a vertex.
    std::vector<int16_t> Shades;
    std::vector<FixtureMeshFace> Faces;
};

// A single textured triangle (texture 0) on (0,0,0), (100,0,0), (0,0,100).
FixtureMesh OneTriangleMesh();

// Removes every mesh, pointer, node, frame, moveable, static mesh, sprite
// texture and sprite sequence of the fixture.
void ClearFixtureObjects(FixtureLevel& level);

// Appends the mesh (padded to four bytes) and a pointer to it; returns the
// pointer's index.
uint16_t AddFixtureMesh(FixtureLevel& level, const FixtureMesh& mesh);

// Appends a mesh-tree node; returns its index in int32 values.
uint32_t AddFixtureMeshNode(FixtureLevel& level, uint32_t flags, int32_t dx, int32_t dy, int32_t dz);

// One mesh's rotation in the frame, 1024 to a turn. A rotation with two of
// the three angles zero is written in the one-word form in TR2 and TR3
// frames when OneWord is set.
struct FixtureRotation {
    uint16_t X = 0, Y = 0, Z = 0;
    bool OneWord = false;
};

// Appends a frame (a zero bounding box, the offset, the rotations in the
// layout of the fixture's version); returns its byte offset.
uint32_t AddFixtureFrame(FixtureLevel& level, std::array<int16_t, 3> offset,
                         const std::vector<FixtureRotation>& rotations);

void AddFixtureMoveable(FixtureLevel& level, uint32_t id, uint16_t meshCount, uint16_t firstMesh,
                        uint32_t meshTree, uint32_t frameOffset, uint16_t animation);

void AddFixtureStaticMesh(FixtureLevel& level, uint32_t id, uint16_t mesh, uint16_t flags = 2);

// Appends a sprite texture (width and height in pixels); returns its index.
int16_t AddFixtureSpriteTexture(FixtureLevel& level, uint16_t page, uint8_t x, uint8_t y,
                                int width, int height, std::array<int16_t, 4> leftTopRightBottom);

void AddFixtureSpriteSequence(FixtureLevel& level, int32_t id, int16_t count, int16_t first);
