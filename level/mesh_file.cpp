#include "mesh_file.h"

#include "file_io.h"
#include "side_files_parse.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Layout: signature (length byte 16, "Quillan MSH file"); 4-byte level version
// of which only the first byte counts; uint16 room count; per room a uint16
// vertex count and the vertices (TR1 or TR2 form by that version), a uint16
// rectangle count and the rectangles, a uint16 triangle count and the
// triangles. Only the geometry of the first rooms is replaced: sectors,
// portals, lights and the rest of each room stay as they are.

namespace {

constexpr char SignatureText[] = "Quillan MSH file";
constexpr std::size_t SignatureLength = sizeof SignatureText - 1;

struct Span {
    std::size_t Offset = 0;
    std::size_t Count = 0;
};

struct RoomGeometry {
    Span Vertices, Rectangles, Triangles;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw IoError("Invalid mesh file " + path + ": " + what);
}

Span ReadTable(ByteReader& r, const std::string& path, std::size_t room, const char* what,
               std::size_t capacity, std::size_t recordSize) {
    const uint16_t count = ReadValue<uint16_t>(r);
    if (count > capacity)
        Refuse(path, "room " + std::to_string(room) + " has " + std::to_string(count) + " " + what +
                         ", beyond the capacity of " + std::to_string(capacity));
    Span span{r.Pos, count};
    SkipBytes(r, count * recordSize);
    return span;
}

void CopyTable(void* to, const uint8_t* bytes, Span span, std::size_t recordSize) {
    if (span.Count)
        std::memcpy(to, bytes + span.Offset, span.Count * recordSize);
}

} // namespace

uint8_t MergeMesh(LevelImage& image, const uint8_t* bytes, std::size_t size,
                  const std::string& path) {
    ByteReader r{bytes, size, 0};

    uint8_t signature[1 + SignatureLength];
    ReadBytes(r, signature, sizeof signature);
    if (signature[0] != SignatureLength ||
        std::memcmp(signature + 1, SignatureText, SignatureLength) != 0)
        return 1;
    uint8_t version[4];
    ReadBytes(r, version, sizeof version);
    if (int32_t(version[0]) != image.LevelVersion)
        return 2;

    const bool tr2 = UsesTr2Form(image.LevelVersion);
    const std::size_t vertexSize = tr2 ? sizeof(VertexTr2) : sizeof(VertexTr1);
    // Records for rooms the level does not have stay unread.
    const std::size_t rooms =
        std::min<std::size_t>({ReadValue<uint16_t>(r), image.RoomCount, MaxRooms});

    // Every room is checked before the first is changed, so a refused or
    // short file leaves the image as it was.
    std::vector<RoomGeometry> staged(rooms);
    for (std::size_t i = 0; i < rooms; ++i) {
        staged[i].Vertices = ReadTable(r, path, i + 1, "vertices", MaxVertices, vertexSize);
        staged[i].Rectangles =
            ReadTable(r, path, i + 1, "rectangles", MaxRectangles, sizeof(RoomRectangle));
        staged[i].Triangles =
            ReadTable(r, path, i + 1, "triangles", MaxTriangles, sizeof(RoomTriangle));
    }

    for (std::size_t i = 0; i < rooms; ++i) {
        LevelRoom& room = image.Rooms[i];
        // Only the table of the image's form; the writer ignores the other.
        room.VertexCount = uint16_t(staged[i].Vertices.Count);
        CopyTable(tr2 ? static_cast<void*>(room.VerticesTr2) : static_cast<void*>(room.VerticesTr1),
                  bytes, staged[i].Vertices, vertexSize);
        room.RectangleCount = uint16_t(staged[i].Rectangles.Count);
        CopyTable(room.Rectangles, bytes, staged[i].Rectangles, sizeof(RoomRectangle));
        room.TriangleCount = uint16_t(staged[i].Triangles.Count);
        CopyTable(room.Triangles, bytes, staged[i].Triangles, sizeof(RoomTriangle));
    }
    return 0;
}

uint8_t LoadMeshFile(LevelImage& image, const std::string& path) {
    if (!FileExists(path))
        throw IoError("File not found");
    // Read-only: the file is never written, so write protection is no bar.
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    return MergeMesh(image, bytes.data(), bytes.size(), path);
}
