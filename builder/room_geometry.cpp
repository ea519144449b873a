#include "room_geometry.h"

#include "../level/io_error.h"
#include "../level/sector_helpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// Floor columns stand on the bottom of the height range and ceiling columns
// hang from its top; one block is one sector wide and four height steps tall.
constexpr int32_t FloorBase = 32767;
constexpr int32_t CeilingBase = -32768;
constexpr int32_t Block = 1024;

// Sides in the order every sector handles them.
enum Side { MinusZ, PlusZ, MinusX, PlusX };
constexpr Side Sides[4] = {MinusZ, PlusZ, MinusX, PlusX};

// Per side: the two ends of the shared edge as a wall's P1 and P2, the
// ShapeTable Corners entries of this sector at those ends, and the entries of
// the neighbour that meet them (its corners along the opposite edge).
struct SideInfo {
    int Dx1, Dz1, Dx2, Dz2; // edge ends in sectors from (X, Z)
    int Own1, Own2;         // Corners positions of this sector at P1 and P2
    int Next1, Next2;       // Corners positions of the neighbour at P1 and P2
    int StepX, StepZ;       // where the neighbour is
    int Texture, Light;     // RoomSector texture and light slots of the side
};

constexpr SideInfo SideTable[4] = {
    // -z: this sector's A, B meet the neighbour's D, C.
    {0, 0, 1, 0, 0, 1, 3, 2, 0, -1, TexFront, LightFront},
    // +z: C, D meet the neighbour's B, A.
    {1, 1, 0, 1, 2, 3, 1, 0, 0, 1, TexBack, LightBack},
    // -x: D, A meet the neighbour's C, B.
    {0, 1, 0, 0, 4, 5, 7, 6, -1, 0, TexLeft, LightLeft},
    // +x: B, C meet the neighbour's A, D.
    {1, 0, 1, 1, 6, 7, 5, 4, 1, 0, TexRight, LightRight},
};

bool HasNeighbour(const SectorGrid& grid, int x, int z, Side side) {
    switch (side) {
    case MinusZ:
        return z > 1;
    case PlusZ:
        return z < grid.SectorsZ;
    case MinusX:
        return x > 1;
    case PlusX:
        return x < grid.SectorsX;
    }
    return false;
}

const ShapeEntry& Shape(const ShapeTableRecord& shapes, uint8_t shape, const char* which) {
    if (shape < 1 || shape > 16)
        throw IoError(std::string(which) + " shape " + std::to_string(shape) + " outside 1..16");
    return shapes.Entries[shape - 1];
}

// The shape's heights at A, B, C, D, copied out of the packed table (a
// pointer into it would be misaligned).
std::array<int32_t, 4> SurfaceCorners(const ShapeEntry& shape) {
    return {shape.Corners[0], shape.Corners[1], shape.Corners[2], shape.Corners[3]};
}

int16_t FaceTexture(int32_t texture) {
    return static_cast<int16_t>(static_cast<uint16_t>(texture & 0xFFFF));
}

struct SectorView {
    int X, Z;   // world corner of the sector
    int Ex, Ez; // 1-based grid position
};

WorldPoint EdgePoint(const SectorView& s, int dx, int dz, int32_t y) {
    return WorldPoint{s.X + dx * Block, y, s.Z + dz * Block};
}

// A wall along one side whose top follows y1 (at P1) and y2 (at P2) and whose
// bottom is flat at yBottom; the ceiling's partial walls put the flat edge on
// top, so they pass the corners the other way round.
void PushWall(FaceList& faces, const SectorView& s, const SideInfo& side, int32_t y1, int32_t y2,
              int32_t y3, int32_t y4, int32_t texture, uint8_t light) {
    PushFace(faces, EdgePoint(s, side.Dx1, side.Dz1, y1), EdgePoint(s, side.Dx2, side.Dz2, y2),
             EdgePoint(s, side.Dx2, side.Dz2, y3), EdgePoint(s, side.Dx1, side.Dz1, y4),
             FaceTexture(texture), light);
}

// The editor height and shape of each neighbour that the sector has, as
// floor or as ceiling; sides without a neighbour keep height 0 and no shape.
void GatherNeighbours(const SectorGrid& grid, const RoomSector* sectors,
                      const ShapeTableRecord& shapes, const SectorView& s,
                      int8_t LevelSector::*height, uint8_t RoomSector::*shape, const char* part,
                      int hN[4], const ShapeEntry* next[4]) {
    for (Side side : Sides) {
        if (!HasNeighbour(grid, s.Ex, s.Ez, side))
            continue;
        const SideInfo& info = SideTable[side];
        const int n = (s.Ex + info.StepX - 1) * grid.SectorsZ + (s.Ez + info.StepZ - 1);
        hN[side] = ToEditorHeight(grid.Sectors[n].*height);
        next[side] = &Shape(shapes, sectors[n].*shape, part);
    }
}

void FloorColumn(FaceList& faces, const SectorGrid& grid, const RoomSector* sectors,
                 const ShapeTableRecord& shapes, const SectorView& s) {
    const int index = (s.Ex - 1) * grid.SectorsZ + (s.Ez - 1);
    const LevelSector& own = grid.Sectors[index];
    const RoomSector& room = sectors[index];
    const int hF = ToEditorHeight(own.Floor);
    const ShapeEntry& ownShape = Shape(shapes, room.FloorShape, "floor");

    int hN[4] = {};
    const ShapeEntry* next[4] = {};
    GatherNeighbours(grid, sectors, shapes, s, &LevelSector::Floor, &RoomSector::FloorShape,
                     "floor", hN, next);

    // Whole blocks, stacked up from the bottom of the range. A block is
    // exposed only at or above its neighbour's level (4n + 3 >= hN), so the
    // blocks below every neighbour's hN div 4 are skipped unseen.
    const int blocks = hF / 4;
    int first = blocks;
    for (Side side : Sides)
        if (next[side] && hN[side] / 4 < first)
            first = hN[side] / 4;
    for (int n = first; n < blocks; ++n) {
        const int32_t bottom = FloorBase - Block * n;
        const int level = 4 * n + 3;
        for (Side side : Sides) {
            if (!next[side])
                continue;
            const SideInfo& info = SideTable[side];
            const bool sloped = next[side]->Corners[info.Next1] != next[side]->Corners[info.Next2];
            const bool exposed = hN[side] < level || (hN[side] == level && sloped);
            if (exposed && room.FloorTextures[info.Texture] >= 0)
                PushWall(faces, s, info, bottom - Block, bottom - Block, bottom, bottom,
                         room.FloorTextures[info.Texture], room.FloorLights[info.Light]);
        }
    }

    // The partial block on top follows the shape.
    const int32_t g = FloorBase - Block * blocks;
    for (Side side : Sides) {
        if (!next[side])
            continue;
        const SideInfo& info = SideTable[side];
        int32_t n1 = next[side]->Corners[info.Next1];
        int32_t n2 = next[side]->Corners[info.Next2];
        if (hN[side] / 4 > blocks)
            n1 = n2 = Block;
        else if (hN[side] / 4 < blocks)
            n1 = n2 = 0;
        const int32_t o1 = ownShape.Corners[info.Own1];
        const int32_t o2 = ownShape.Corners[info.Own2];
        if ((o1 > n1 || o2 > n2) && room.FloorTextures[info.Texture] >= 0)
            PushWall(faces, s, info, g - o1, g - o2, g, g, room.FloorTextures[info.Texture],
                     room.FloorLights[info.Light]);
    }

    if (own.Floor != own.Ceiling && room.FloorTextures[TexSurface] >= 0) {
        const std::array<int32_t, 4> h = SurfaceCorners(ownShape);
        PushFace(faces, EdgePoint(s, 0, 1, g - h[3]), EdgePoint(s, 1, 1, g - h[2]),
                 EdgePoint(s, 1, 0, g - h[1]), EdgePoint(s, 0, 0, g - h[0]),
                 FaceTexture(room.FloorTextures[TexSurface]), room.FloorLights[LightSurface]);
    }
}

void CeilingColumn(FaceList& faces, const SectorGrid& grid, const RoomSector* sectors,
                   const ShapeTableRecord& shapes, const SectorView& s, bool doubleSided) {
    const int index = (s.Ex - 1) * grid.SectorsZ + (s.Ez - 1);
    const LevelSector& own = grid.Sectors[index];
    const RoomSector& room = sectors[index];
    const int hC = ToEditorHeight(own.Ceiling);
    const ShapeEntry& ownShape = Shape(shapes, room.CeilingShape, "ceiling");

    int hN[4] = {};
    const ShapeEntry* next[4] = {};
    GatherNeighbours(grid, sectors, shapes, s, &LevelSector::Ceiling, &RoomSector::CeilingShape,
                     "ceiling", hN, next);

    // Whole blocks, hanging down from the top of the range. The count is 0 for
    // the highest ceiling (255), whose partial block then starts one block
    // above the range.
    const int blocks = static_cast<uint8_t>(64 - (hC + 1) / 4);
    // Exposed only where 255 - 4n <= hN: skip the blocks above that.
    int first = blocks;
    for (Side side : Sides)
        if (next[side] && (255 - hN[side] + 3) / 4 < first)
            first = (255 - hN[side] + 3) / 4;
    for (int n = first; n < blocks; ++n) {
        const int32_t bottom = CeilingBase + Block * n;
        const int level = 255 - 4 * n;
        for (Side side : Sides) {
            if (!next[side])
                continue;
            const SideInfo& info = SideTable[side];
            const bool sloped = next[side]->Corners[info.Next1] != next[side]->Corners[info.Next2];
            const bool exposed = hN[side] > level || (hN[side] == level && sloped);
            if (exposed && room.CeilingTextures[info.Texture] >= 0)
                PushWall(faces, s, info, bottom - Block, bottom - Block, bottom, bottom,
                         room.CeilingTextures[info.Texture], room.CeilingLights[info.Light]);
        }
    }

    const int32_t g = CeilingBase + Block * (blocks - 1);
    const int ownLevel = (hC + 1) / 4;
    for (Side side : Sides) {
        if (!next[side])
            continue;
        const SideInfo& info = SideTable[side];
        int32_t n1 = next[side]->Corners[info.Next1];
        int32_t n2 = next[side]->Corners[info.Next2];
        if ((hN[side] + 1) / 4 < ownLevel)
            n1 = n2 = Block;
        else if ((hN[side] + 1) / 4 > ownLevel)
            n1 = n2 = 0;
        const int32_t o1 = ownShape.Corners[info.Own1];
        const int32_t o2 = ownShape.Corners[info.Own2];
        if ((o1 > n1 || o2 > n2) && room.CeilingTextures[info.Texture] >= 0)
            PushWall(faces, s, info, g, g, g + o2, g + o1, room.CeilingTextures[info.Texture],
                     room.CeilingLights[info.Light]);
    }

    if (own.Floor != own.Ceiling && room.CeilingTextures[TexSurface] >= 0) {
        const std::array<int32_t, 4> h = SurfaceCorners(ownShape);
        const int16_t texture = FaceTexture(room.CeilingTextures[TexSurface]);
        const uint8_t light = room.CeilingLights[LightSurface];
        // Water and swamp rooms show their ceiling from above as well.
        if (doubleSided)
            PushFace(faces, EdgePoint(s, 0, 1, g + h[3]), EdgePoint(s, 1, 1, g + h[2]),
                     EdgePoint(s, 1, 0, g + h[1]), EdgePoint(s, 0, 0, g + h[0]), texture, light);
        PushFace(faces, EdgePoint(s, 0, 0, g + h[0]), EdgePoint(s, 1, 0, g + h[1]),
                 EdgePoint(s, 1, 1, g + h[2]), EdgePoint(s, 0, 1, g + h[3]), texture, light);
    }
}

std::string SectorName(const SectorView& s) {
    return "sector (x " + std::to_string(s.Ex) + ", z " + std::to_string(s.Ez) + ")";
}

int16_t Coordinate(int32_t value, const char* axis) {
    if (value < -32768 || value > 32767)
        throw IoError(std::string(axis) + " = " + std::to_string(value) +
                      " outside the 16-bit range -32768..32767");
    return static_cast<int16_t>(value);
}

uint64_t PointKey(int16_t x, int16_t y, int16_t z) {
    return uint64_t(uint16_t(x)) | uint64_t(uint16_t(y)) << 16 | uint64_t(uint16_t(z)) << 32;
}

std::size_t FirstSlot(uint64_t key) {
    // Fibonacci hashing: the top bits of the product spread neighbouring grid
    // points (which differ by multiples of 256) over the whole table.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (VertexIndex::Slots - 1);
}

void IndexVertex(VertexIndex& index, uint64_t key, uint16_t position) {
    std::size_t slot = FirstSlot(key);
    while (index.Positions[slot] != 0) {
        if (index.Keys[slot] == key)
            return; // an earlier vertex already answers for this point
        slot = (slot + 1) & (VertexIndex::Slots - 1);
    }
    index.Keys[slot] = key;
    index.Positions[slot] = position;
}

void SetLightByte(VertexTr1& vertex, uint8_t light) {
    // Only the high byte carries the light; the low byte keeps what was there.
    const uint16_t word = static_cast<uint16_t>(vertex.Light);
    vertex.Light = static_cast<int16_t>((word & 0x00FF) | uint16_t(light) << 8);
}

uint8_t LightByte(const VertexTr1& vertex) {
    return static_cast<uint8_t>(static_cast<uint16_t>(vertex.Light) >> 8);
}

uint16_t VertexOf(const LevelRoom& room, const VertexIndex* index, const FacePoint& p) {
    const uint16_t found = FindVertex(room, index, p.X, p.Y, p.Z);
    if (found == 0) // every corner was welded in first; a miss is a broken invariant
        throw IoError("corner missing from the vertex table");
    return static_cast<uint16_t>(found - 1);
}

} // namespace

std::unique_ptr<FaceList> NewFaceList() {
    return std::make_unique<FaceList>();
}

void PushFace(FaceList& faces, WorldPoint p1, WorldPoint p2, WorldPoint p3, WorldPoint p4,
              int16_t texture, uint8_t light) {
    if (faces.Count >= MaxRoomFaces)
        throw IoError("more than " + std::to_string(MaxRoomFaces) + " faces");
    RoomFace face;
    const WorldPoint corners[4] = {p1, p2, p3, p4};
    for (int i = 0; i < 4; ++i)
        face.P[i] = FacePoint{Coordinate(corners[i].X, "x"), Coordinate(corners[i].Y, "y"),
                              Coordinate(corners[i].Z, "z")};
    face.Texture = texture;
    face.Light = light;
    faces.Faces[faces.Count++] = face;
}

void GenerateRoomFaces(FaceList& faces, const SectorGrid& grid, const RoomSector* sectors,
                       const ShapeTableRecord& shapes, bool doubleSidedCeiling) {
    if (std::size_t(grid.SectorsX) * grid.SectorsZ > MaxSectors)
        throw IoError("grid of " + std::to_string(grid.SectorsX) + " x " +
                      std::to_string(grid.SectorsZ) + " sectors passes 1024 sectors");
    // Shapes index the table: check them all before any face depends on them,
    // so the error names the sector that holds the bad value.
    for (int x = 1; x <= grid.SectorsX; ++x)
        for (int z = 1; z <= grid.SectorsZ; ++z) {
            const SectorView s{(x - 1) * Block, (z - 1) * Block, x, z};
            const RoomSector& sector = sectors[(x - 1) * grid.SectorsZ + (z - 1)];
            try {
                Shape(shapes, sector.FloorShape, "floor");
                Shape(shapes, sector.CeilingShape, "ceiling");
            } catch (const IoError& e) {
                throw IoError(SectorName(s) + ": " + e.what());
            }
        }
    for (int pass = 1; pass <= 2; ++pass)
        for (int x = 1; x <= grid.SectorsX; ++x)
            for (int z = 1; z <= grid.SectorsZ; ++z) {
                const SectorView s{(x - 1) * Block, (z - 1) * Block, x, z};
                try {
                    if (pass == 1)
                        FloorColumn(faces, grid, sectors, shapes, s);
                    else
                        CeilingColumn(faces, grid, sectors, shapes, s, doubleSidedCeiling);
                } catch (const IoError& e) {
                    throw IoError(SectorName(s) + ": " + e.what());
                }
            }
}

void ResetVertexIndex(VertexIndex& index, const LevelRoom& room) {
    std::memset(index.Positions, 0, sizeof index.Positions);
    // The index has room for a generated room's vertices only; welding onto
    // more would be refused anyway.
    const uint16_t count = static_cast<uint16_t>(
        std::min<std::size_t>({room.VertexCount, room.VerticesTr1.size(), MaxVertices}));
    for (uint16_t i = 0; i < count; ++i) {
        const VertexTr1& v = room.VerticesTr1[i];
        IndexVertex(index, PointKey(v.X, v.Y, v.Z), uint16_t(i + 1));
    }
}

uint16_t FindVertex(const LevelRoom& room, int16_t x, int16_t y, int16_t z) {
    const uint16_t count =
        static_cast<uint16_t>(std::min<std::size_t>(room.VertexCount, room.VerticesTr1.size()));
    for (uint16_t i = 0; i < count; ++i) {
        const VertexTr1& v = room.VerticesTr1[i];
        if (v.X == x && v.Y == y && v.Z == z)
            return uint16_t(i + 1);
    }
    return 0;
}

uint16_t FindVertex(const LevelRoom& room, const VertexIndex* index, int16_t x, int16_t y,
                    int16_t z) {
    if (!index)
        return FindVertex(room, x, y, z);
    const uint64_t key = PointKey(x, y, z);
    for (std::size_t slot = FirstSlot(key); index->Positions[slot] != 0;
         slot = (slot + 1) & (VertexIndex::Slots - 1))
        if (index->Keys[slot] == key)
            return index->Positions[slot];
    return 0;
}

void AddVertex(LevelRoom& room, VertexIndex* index, int16_t x, int16_t y, int16_t z,
               uint8_t light) {
    const uint16_t found = FindVertex(room, index, x, y, z);
    if (found != 0) {
        VertexTr1& v = room.VerticesTr1[found - 1];
        SetLightByte(v, static_cast<uint8_t>((unsigned(LightByte(v)) + light) / 2));
        return;
    }
    if (room.VertexCount >= MaxVertices)
        throw IoError("more than " + std::to_string(MaxVertices) + " vertices");
    // Both forms follow the shared count; the TR2 form is derived later. A
    // slot left from the base level keeps its light's low byte.
    if (room.VerticesTr1.size() <= room.VertexCount)
        room.VerticesTr1.resize(room.VertexCount + 1u);
    if (room.VerticesTr2.size() <= room.VertexCount)
        room.VerticesTr2.resize(room.VertexCount + 1u);
    VertexTr1& v = room.VerticesTr1[room.VertexCount];
    v.X = x;
    v.Y = y;
    v.Z = z;
    SetLightByte(v, light);
    ++room.VertexCount;
    if (index)
        IndexVertex(*index, PointKey(x, y, z), room.VertexCount);
}

void FacesToMesh(const FaceList& faces, LevelRoom& room, WeldSearch search) {
    std::unique_ptr<VertexIndex> owned;
    VertexIndex* index = nullptr;
    if (search == WeldSearch::Hashed) {
        owned = std::make_unique<VertexIndex>();
        index = owned.get();
        ResetVertexIndex(*index, room);
    }

    for (uint16_t f = 0; f < faces.Count; ++f) {
        const RoomFace& face = faces.Faces[f];
        for (const FacePoint& p : face.P)
            AddVertex(room, index, p.X, p.Y, p.Z, face.Light);
    }

    // A wall whose shape comes down to nothing at one end has two equal
    // corners there and is stored as a triangle.
    room.RectangleCount = 0;
    room.TriangleCount = 0;
    room.Rectangles.clear();
    room.Triangles.clear();
    for (uint16_t f = 0; f < faces.Count; ++f) {
        const RoomFace& face = faces.Faces[f];
        const bool fourEqualsOne = face.P[3] == face.P[0];
        if (fourEqualsOne || face.P[2] == face.P[1]) {
            if (room.TriangleCount >= MaxTriangles)
                throw IoError("more than " + std::to_string(MaxTriangles) + " triangles");
            RoomTriangle& t = room.Triangles.emplace_back();
            t.Vertices[0] = VertexOf(room, index, face.P[0]);
            t.Vertices[1] = VertexOf(room, index, face.P[1]);
            t.Vertices[2] = VertexOf(room, index, fourEqualsOne ? face.P[2] : face.P[3]);
            t.Texture = static_cast<uint16_t>(face.Texture);
            ++room.TriangleCount;
        } else {
            if (room.RectangleCount >= MaxRectangles)
                throw IoError("more than " + std::to_string(MaxRectangles) + " rectangles");
            RoomRectangle& r = room.Rectangles.emplace_back();
            for (int i = 0; i < 4; ++i)
                r.Vertices[i] = VertexOf(room, index, face.P[i]);
            r.Texture = static_cast<uint16_t>(face.Texture);
            ++room.RectangleCount;
        }
    }
}

void GenerateRoomMesh(LevelRoom& room, const Room& source, bool doubleSidedCeiling, int roomNumber,
                      WeldSearch search) {
    // The vertex slots stay: the light's low byte of a slot the base level
    // had is kept.
    room.VertexCount = 0;
    room.RectangleCount = 0;
    room.TriangleCount = 0;
    try {
        auto faces = NewFaceList();
        GenerateRoomFaces(*faces, room.Grid, source.RoomSectors, ShapeTable, doubleSidedCeiling);
        FacesToMesh(*faces, room, search);
    } catch (const IoError& e) {
        throw IoError("Room " + std::to_string(roomNumber) + ": " + e.what());
    }
    room.VerticesTr1.resize(room.VertexCount);
    room.VerticesTr2.resize(room.VertexCount);
}
