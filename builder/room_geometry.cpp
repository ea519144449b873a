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

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void ShapeOutOfRange(uint8_t shape,
                                                                 const char* which) {
    throw IoError(std::string(which) + " shape " + std::to_string(shape) + " outside 1..16");
}

inline const ShapeEntry& Shape(const ShapeTableRecord& shapes, uint8_t shape, const char* which) {
    if (shape < 1 || shape > 16) [[unlikely]]
        ShapeOutOfRange(shape, which);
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

// Floor blocks stack up from the bottom of the range: a height holds h div 4
// of them under its partial block. Ceiling blocks hang down from the top, and
// the highest ceiling (255) has none, its partial block starting one block
// above the range.
int FloorBlocks(int editorHeight) {
    return editorHeight / 4;
}
int CeilingBlocks(int editorHeight) {
    return 64 - (editorHeight + 1) / 4;
}

// What tells a floor column from a ceiling column: the fields it reads and
// how many whole blocks a height gives it.
struct ColumnKind {
    bool Ceiling;
    int8_t LevelSector::*Height;
    uint8_t RoomSector::*Shape;
    const char* Part;
    int (*Blocks)(int editorHeight);
};

constexpr ColumnKind FloorKind{false, &LevelSector::Floor, &RoomSector::FloorShape, "floor",
                               FloorBlocks};
constexpr ColumnKind CeilingKind{true, &LevelSector::Ceiling, &RoomSector::CeilingShape, "ceiling",
                                 CeilingBlocks};

// One sector's floor or ceiling column and the neighbours its side walls
// face; sides without a neighbour keep height 0, no blocks and no shape.
// Textures and lights are copied out of the packed sector record.
struct Column {
    const ShapeEntry* OwnShape = nullptr;
    int Blocks = 0;
    std::array<int32_t, 5> Textures{}; // by TexFront, TexBack, ...
    std::array<uint8_t, 5> Lights{};   // by LightFront, LightBack, ...
    int NextHeight[4] = {};            // the neighbours' editor heights
    int NextBlocks[4] = {};
    const ShapeEntry* Next[4] = {};
};

// The kind is a template argument: read once a sector, its fields and block
// count fold into the code instead of going through pointers.
template <const ColumnKind& kind>
Column ReadColumn(const SectorGrid& grid, const RoomSector* sectors, const ShapeTableRecord& shapes,
                  const SectorView& s) {
    const int index = (s.Ex - 1) * grid.SectorsZ + (s.Ez - 1);
    const RoomSector& room = sectors[index];
    Column c;
    c.OwnShape = &Shape(shapes, room.*kind.Shape, kind.Part);
    c.Blocks = kind.Blocks(ToEditorHeight(grid.Sectors[index].*kind.Height));
    for (int i = 0; i < 5; ++i) {
        c.Textures[i] = kind.Ceiling ? room.CeilingTextures[i] : room.FloorTextures[i];
        c.Lights[i] = kind.Ceiling ? room.CeilingLights[i] : room.FloorLights[i];
    }
    for (Side side : Sides) {
        if (!HasNeighbour(grid, s.Ex, s.Ez, side))
            continue;
        const SideInfo& info = SideTable[side];
        const int n = (s.Ex + info.StepX - 1) * grid.SectorsZ + (s.Ez + info.StepZ - 1);
        c.NextHeight[side] = ToEditorHeight(grid.Sectors[n].*kind.Height);
        c.NextBlocks[side] = kind.Blocks(c.NextHeight[side]);
        c.Next[side] = &Shape(shapes, sectors[n].*kind.Shape, kind.Part);
    }
    return c;
}

// Whether the neighbour's edge that meets this side is sloped.
bool SlopedEdge(const Column& c, Side side) {
    const SideInfo& info = SideTable[side];
    return c.Next[side]->Corners[info.Next1] != c.Next[side]->Corners[info.Next2];
}

// The walls of the whole blocks, block n running from base + step * n one
// block further out. Blocks that every neighbour covers with whole blocks
// of its own are skipped unseen; of the rest, exposed(neighbour height, n,
// sloped edge) says on which sides a block shows.
template <class Exposed>
void PushBlockWalls(FaceList& faces, const SectorView& s, const Column& c, int32_t base,
                    int32_t step, Exposed exposed) {
    int first = c.Blocks;
    for (Side side : Sides)
        if (c.Next[side] && c.NextBlocks[side] < first)
            first = c.NextBlocks[side];
    for (int n = first; n < c.Blocks; ++n) {
        const int32_t bottom = base + step * n;
        for (Side side : Sides) {
            if (!c.Next[side])
                continue;
            const SideInfo& info = SideTable[side];
            if (exposed(c.NextHeight[side], n, SlopedEdge(c, side)) &&
                c.Textures[info.Texture] >= 0)
                PushWall(faces, s, info, bottom - Block, bottom - Block, bottom, bottom,
                         c.Textures[info.Texture], c.Lights[info.Light]);
        }
    }
}

// The walls of the partial block at g, which follow the shape where it
// stands out past the neighbour's. A neighbour with more whole blocks covers
// the partial block entirely, one with fewer covers none of it. Ceiling walls
// hang from g, so they pass their corners the other way round.
void PushPartialWalls(FaceList& faces, const SectorView& s, const Column& c, int32_t g,
                      bool hanging) {
    for (Side side : Sides) {
        if (!c.Next[side])
            continue;
        const SideInfo& info = SideTable[side];
        int32_t n1 = c.Next[side]->Corners[info.Next1];
        int32_t n2 = c.Next[side]->Corners[info.Next2];
        if (c.NextBlocks[side] > c.Blocks)
            n1 = n2 = Block;
        else if (c.NextBlocks[side] < c.Blocks)
            n1 = n2 = 0;
        const int32_t o1 = c.OwnShape->Corners[info.Own1];
        const int32_t o2 = c.OwnShape->Corners[info.Own2];
        if ((o1 <= n1 && o2 <= n2) || c.Textures[info.Texture] < 0)
            continue;
        if (hanging)
            PushWall(faces, s, info, g, g, g + o2, g + o1, c.Textures[info.Texture],
                     c.Lights[info.Light]);
        else
            PushWall(faces, s, info, g - o1, g - o2, g, g, c.Textures[info.Texture],
                     c.Lights[info.Light]);
    }
}

bool HasSurface(const SectorGrid& grid, const SectorView& s, const Column& c) {
    const LevelSector& own = grid.Sectors[(s.Ex - 1) * grid.SectorsZ + (s.Ez - 1)];
    return own.Floor != own.Ceiling && c.Textures[TexSurface] >= 0;
}

void FloorColumn(FaceList& faces, const SectorGrid& grid, const RoomSector* sectors,
                 const ShapeTableRecord& shapes, const SectorView& s) {
    const Column c = ReadColumn<FloorKind>(grid, sectors, shapes, s);
    // A block's top edge is at height 4n + 3; it shows where the neighbour
    // is lower, or level with it and sloped away.
    PushBlockWalls(faces, s, c, FloorBase, -Block, [](int hN, int n, bool sloped) {
        const int level = 4 * n + 3;
        return hN < level || (hN == level && sloped);
    });
    const int32_t g = FloorBase - Block * c.Blocks;
    PushPartialWalls(faces, s, c, g, false);
    if (HasSurface(grid, s, c)) {
        const std::array<int32_t, 4> h = SurfaceCorners(*c.OwnShape);
        PushFace(faces, EdgePoint(s, 0, 1, g - h[3]), EdgePoint(s, 1, 1, g - h[2]),
                 EdgePoint(s, 1, 0, g - h[1]), EdgePoint(s, 0, 0, g - h[0]),
                 FaceTexture(c.Textures[TexSurface]), c.Lights[LightSurface]);
    }
}

void CeilingColumn(FaceList& faces, const SectorGrid& grid, const RoomSector* sectors,
                   const ShapeTableRecord& shapes, const SectorView& s, bool doubleSided) {
    const Column c = ReadColumn<CeilingKind>(grid, sectors, shapes, s);
    // A block's bottom edge is at height 255 - 4n; it shows where the
    // neighbour is higher, or level with it and sloped away.
    PushBlockWalls(faces, s, c, CeilingBase, Block, [](int hN, int n, bool sloped) {
        const int level = 255 - 4 * n;
        return hN > level || (hN == level && sloped);
    });
    const int32_t g = CeilingBase + Block * (c.Blocks - 1);
    PushPartialWalls(faces, s, c, g, true);
    if (HasSurface(grid, s, c)) {
        const std::array<int32_t, 4> h = SurfaceCorners(*c.OwnShape);
        const int16_t texture = FaceTexture(c.Textures[TexSurface]);
        const uint8_t light = c.Lights[LightSurface];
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

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void CoordinateOutOfRange(int32_t value,
                                                                      const char* axis) {
    throw IoError(std::string(axis) + " = " + std::to_string(value) +
                  " outside the 16-bit range -32768..32767");
}

// Called twelve times a face: the message is built out of line, so the check
// itself stays a compare in the caller.
inline int16_t Coordinate(int32_t value, const char* axis) {
    if (value < -32768 || value > 32767) [[unlikely]]
        CoordinateOutOfRange(value, axis);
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

} // namespace

// Default-initialised, not value-initialised: only Count needs a value, and
// clearing 160 KB for each room was a tenth of a whole build.
std::unique_ptr<FaceList> NewFaceList() {
    return std::unique_ptr<FaceList>(new FaceList);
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

namespace {

uint16_t WeldInto(LevelRoom& room, uint16_t found, uint8_t light) {
    VertexTr1& v = room.VerticesTr1[found - 1];
    SetLightByte(v, static_cast<uint8_t>((unsigned(LightByte(v)) + light) / 2));
    return static_cast<uint16_t>(found - 1);
}

// Appends the point as the room's next vertex, or raises IoError at the limit.
uint16_t AppendVertex(LevelRoom& room, int16_t x, int16_t y, int16_t z, uint8_t light) {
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
    return static_cast<uint16_t>(room.VertexCount - 1);
}

} // namespace

uint16_t AddVertex(LevelRoom& room, VertexIndex* index, int16_t x, int16_t y, int16_t z,
                   uint8_t light) {
    if (!index) {
        const uint16_t found = FindVertex(room, x, y, z);
        return found != 0 ? WeldInto(room, found, light) : AppendVertex(room, x, y, z, light);
    }
    // One probe serves both the search and, for a new point, its entry: the
    // empty slot that ends the search is where the point belongs.
    const uint64_t key = PointKey(x, y, z);
    std::size_t slot = FirstSlot(key);
    for (; index->Positions[slot] != 0; slot = (slot + 1) & (VertexIndex::Slots - 1))
        if (index->Keys[slot] == key)
            return WeldInto(room, index->Positions[slot], light);
    const uint16_t added = AppendVertex(room, x, y, z, light);
    index->Keys[slot] = key;
    index->Positions[slot] = room.VertexCount;
    return added;
}

void FacesToMesh(const FaceList& faces, LevelRoom& room, WeldSearch search) {
    VertexIndex* index = nullptr;
    if (search == WeldSearch::Hashed) {
        // One index a thread, emptied for each room: a fresh 40 KB for every
        // room cost more than the welding.
        static thread_local std::unique_ptr<VertexIndex> reused = std::make_unique<VertexIndex>();
        index = reused.get();
        ResetVertexIndex(*index, room);
    }

    // A slot for every corner up front, zeroed as growing the tables one
    // vertex at a time would have made it, then cut back to the slots in use
    // or the ones the room had.
    const std::size_t corners =
        std::min<std::size_t>(MaxVertices, std::size_t(room.VertexCount) + 4u * faces.Count);
    const std::size_t hadTr1 = room.VerticesTr1.size(), hadTr2 = room.VerticesTr2.size();
    room.VerticesTr1.resize(std::max(hadTr1, corners));
    room.VerticesTr2.resize(std::max(hadTr2, corners));
    // Each corner's vertex as welding finds it: a point keeps the position
    // it was first given, so the faces need not search for it again.
    static thread_local std::vector<uint16_t> cornerVertex;
    cornerVertex.resize(4u * faces.Count);
    for (uint16_t f = 0; f < faces.Count; ++f) {
        const RoomFace& face = faces.Faces[f];
        for (int i = 0; i < 4; ++i)
            cornerVertex[4u * f + i] =
                AddVertex(room, index, face.P[i].X, face.P[i].Y, face.P[i].Z, face.Light);
    }
    room.VerticesTr1.resize(std::max<std::size_t>(hadTr1, room.VertexCount));
    room.VerticesTr2.resize(std::max<std::size_t>(hadTr2, room.VertexCount));

    // A wall whose shape comes down to nothing at one end has two equal
    // corners there and is stored as a triangle.
    room.RectangleCount = 0;
    room.TriangleCount = 0;
    room.Rectangles.clear();
    room.Triangles.clear();
    room.Rectangles.reserve(faces.Count);
    for (uint16_t f = 0; f < faces.Count; ++f) {
        const RoomFace& face = faces.Faces[f];
        const uint16_t* corner = &cornerVertex[4u * f];
        const bool fourEqualsOne = face.P[3] == face.P[0];
        if (fourEqualsOne || face.P[2] == face.P[1]) {
            RoomTriangle& t = room.Triangles.emplace_back();
            t.Vertices[0] = corner[0];
            t.Vertices[1] = corner[1];
            t.Vertices[2] = fourEqualsOne ? corner[2] : corner[3];
            t.Texture = static_cast<uint16_t>(face.Texture);
            ++room.TriangleCount;
        } else {
            RoomRectangle& r = room.Rectangles.emplace_back();
            for (int i = 0; i < 4; ++i)
                r.Vertices[i] = corner[i];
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
