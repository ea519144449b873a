#pragma once

// The visible mesh of one game room, made from a project Room in two stages:
// GenerateRoomFaces walks the sector grid and lists four-cornered faces (walls
// as columns of whole 1024-unit blocks plus one partial block that follows the
// sector's shape, floors and ceilings as single faces); FacesToMesh welds the
// equal corners into shared vertices, averages their light and stores every
// face as a rectangle or, where two corners coincide, as a triangle.
//
// Limits. A face list holds 6000 faces; a LevelRoom holds 2000 vertices, 3000
// rectangles and 1250 triangles; every coordinate is a signed 16-bit value. A
// room that would pass any of these raises IoError naming the limit ("more
// than 2000 vertices"); GenerateRoomMesh adds the room ("Room 3: more than
// 2000 vertices"). Nothing is ever truncated, wrapped or given a 65535 index.

#include "../editor/model/project.h"
#include "../level/level_image.h"

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr std::size_t MaxRoomFaces = 6000;

// The vertices the generator welds a room into, the size its vertex index is
// made for: well past every game's limit (game_limits.h), which the level
// check holds a built room to, naming the game.
constexpr std::size_t MaxVertices = 2000;

struct FacePoint {
    int16_t X, Y, Z;
};

inline bool operator==(const FacePoint& a, const FacePoint& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

struct RoomFace {
    FacePoint P[4]; // P1..P4, the face's corners in this order
    int16_t Texture;
    uint8_t Light;
};

// The faces of one room while it is generated. About 160 KB: allocate it with
// NewFaceList or keep it in static storage, never on the stack.
struct FaceList {
    uint16_t Count = 0;
    RoomFace Faces[MaxRoomFaces];
};

std::unique_ptr<FaceList> NewFaceList();

// A corner as the generator computes it, before it is known to fit 16 bits.
struct WorldPoint {
    int32_t X, Y, Z;
};

// Appends one face. Raises IoError when the list already holds 6000 faces or a
// coordinate lies outside -32768..32767.
void PushFace(FaceList& faces, WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4,
              int16_t texture, uint8_t light);

// Appends every face of the room: pass 1 the floor columns and surfaces, pass 2
// the ceiling columns and surfaces, each over x = 1..SectorsX and, within it,
// z = 1..SectorsZ. `sectors` are the Room's RoomSectors in grid order. With
// doubleSidedCeiling every ceiling surface is emitted facing up, then down.
// A shape field outside 1..16 raises IoError naming the sector.
void GenerateRoomFaces(FaceList& faces, const SectorGrid& grid, const RoomSector* sectors,
                       const ShapeTableRecord& shapes, bool doubleSidedCeiling);

// How welding finds a point among the room's vertices. Both give the same
// answer, the first vertex with exactly these coordinates; Hashed keeps an
// index beside the table so welding a large room is not quadratic.
enum class WeldSearch { Hashed, Linear };

// Open-addressing index from a point to its first vertex, filled as vertices
// are appended. Twice the vertex capacity, so probes stay short.
struct VertexIndex {
    static constexpr std::size_t Slots = 4096;
    uint64_t Keys[Slots];
    uint16_t Positions[Slots]; // 1-based vertex position, 0 = empty slot
};

// Empties the index and enters the room's current vertices, first match kept.
void ResetVertexIndex(VertexIndex& index, const LevelRoom& room);

// 1-based position of the first of the room's VertexCount vertices with
// exactly these coordinates, 0 when there is none. The first form searches
// from the first vertex; the second asks the index (null: search linearly).
uint16_t FindVertex(const LevelRoom& room, int16_t x, int16_t y, int16_t z);
uint16_t FindVertex(const LevelRoom& room, const VertexIndex* index, int16_t x, int16_t y,
                    int16_t z);

// Welds the point: an existing vertex's light byte (the high byte of its light
// word) becomes the average of its light and this one; a new point is appended
// with this light. Returns the vertex's position in the table. Raises IoError
// when the room already holds 2000 vertices.
uint16_t AddVertex(LevelRoom& room, VertexIndex* index, int16_t x, int16_t y, int16_t z,
                   uint8_t light);

// Fills the room's vertex, rectangle and triangle tables from the faces and
// sets RectangleCount and TriangleCount. Vertices are welded onto the room's
// current VertexCount vertices (the build resets it to 0 first). Raises IoError when the room would
// pass 2000 vertices, 3000 rectangles or 1250 triangles.
void FacesToMesh(const FaceList& faces, LevelRoom& room, WeldSearch search = WeldSearch::Hashed);

// The whole mesh of one room as the build makes it: resets the LevelRoom's
// vertex, rectangle and triangle counts, generates the faces of `source` over
// the LevelRoom's sector grid and welds them. Any limit raises IoError
// prefixed with the 1-based room number: "Room 3: more than 2000 vertices".
void GenerateRoomMesh(LevelRoom& room, const Room& source, bool doubleSidedCeiling, int roomNumber,
                      WeldSearch search = WeldSearch::Hashed);
