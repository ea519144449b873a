#include "mesh_file.h"

#include "file_io.h"
#include "read_place.h"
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

// A table of a 16-bit count: the count's width and the bytes of the file are
// its only limits.
// Each table of a room: the name of its count, and its own.
struct RoomTable {
    const char* Count;
    const char* Records;
};

Span ReadTable(ByteReader& r, RoomTable table, std::size_t room, std::size_t recordSize) {
    const uint16_t count = ReadField<uint16_t>(r, {table.Count, room});
    return Span{SkipTable(r, {table.Records, room}, count, recordSize), count};
}

template <typename R> void StoreTable(std::vector<R>& table, const uint8_t* bytes, Span span) {
    table.resize(span.Count);
    if (span.Count)
        std::memcpy(table.data(), bytes + span.Offset, span.Count * sizeof(R));
}

} // namespace

uint8_t MergeMesh(LevelImage& image, const uint8_t* bytes, std::size_t size,
                  const std::string& path) {
    ByteReader r{bytes, size, 0, path};

    uint8_t signature[1 + SignatureLength];
    if (size < sizeof signature)
        RaiseShortReadAt(r, ShortFieldText("signature", sizeof signature, 0, size));
    ReadBytes(r, signature, sizeof signature);
    if (signature[0] != SignatureLength ||
        std::memcmp(signature + 1, SignatureText, SignatureLength) != 0)
        return 1;
    uint8_t version[4];
    if (Remaining(r) < sizeof version)
        RaiseShortReadAt(r, ShortFieldText("level version", sizeof version, r.Pos, size));
    ReadBytes(r, version, sizeof version);
    if (int32_t(version[0]) != image.LevelVersion)
        return 2;

    const bool tr2 = UsesTr2Form(image.LevelVersion);
    const std::size_t vertexSize = tr2 ? sizeof(VertexTr2) : sizeof(VertexTr1);
    // Records for rooms the level does not have stay unread.
    const std::size_t rooms =
        std::min<std::size_t>({ReadField<uint16_t>(r, "room count"), image.RoomCount,
                               image.Rooms.size()});

    // Every room is checked before the first is changed, so a refused or
    // short file leaves the image as it was.
    std::vector<RoomGeometry> staged(rooms);
    for (std::size_t i = 0; i < rooms; ++i) {
        staged[i].Vertices = ReadTable(r, {"vertices count", "vertices"}, i, vertexSize);
        staged[i].Rectangles =
            ReadTable(r, {"rectangles count", "rectangles"}, i, sizeof(RoomRectangle));
        staged[i].Triangles =
            ReadTable(r, {"triangles count", "triangles"}, i, sizeof(RoomTriangle));
    }

    for (std::size_t i = 0; i < rooms; ++i) {
        LevelRoom& room = image.Rooms[i];
        // Only the table of the image's form takes the vertices; the writer
        // ignores the other, which keeps what it held, as long as the count.
        const std::size_t vertices = staged[i].Vertices.Count;
        room.VertexCount = uint16_t(vertices);
        if (tr2) {
            StoreTable(room.VerticesTr2, bytes, staged[i].Vertices);
            room.VerticesTr1.resize(vertices);
        } else {
            StoreTable(room.VerticesTr1, bytes, staged[i].Vertices);
            room.VerticesTr2.resize(vertices);
        }
        room.RectangleCount = uint16_t(staged[i].Rectangles.Count);
        StoreTable(room.Rectangles, bytes, staged[i].Rectangles);
        room.TriangleCount = uint16_t(staged[i].Triangles.Count);
        StoreTable(room.Triangles, bytes, staged[i].Triangles);
    }
    return 0;
}

std::size_t LargestUsefulMeshFile(const LevelImage& image) {
    const std::size_t vertexSize =
        UsesTr2Form(image.LevelVersion) ? sizeof(VertexTr2) : sizeof(VertexTr1);
    const std::size_t rooms =
        std::min<std::size_t>({image.RoomCount, image.Rooms.size(), MaxRooms});
    const std::size_t record =
        3 * 2 + 65535 * (vertexSize + sizeof(RoomRectangle) + sizeof(RoomTriangle));
    return 1 + SignatureLength + 4 + 2 + rooms * record;
}

uint8_t LoadMeshFile(LevelImage& image, const std::string& path) {
    if (!FileExists(path))
        throw IoError("File not found");
    // Read-only: the file is never written, so write protection is no bar.
    const FileView bytes(path, LargestUsefulMeshFile(image));
    return MergeMesh(image, bytes.Data, bytes.Size, path);
}

int MeshFileLevelVersion(const std::string& path) {
    try {
        const std::vector<uint8_t> head = ReadFileStart(path, 1 + SignatureLength + 1);
        return head.size() == 1 + SignatureLength + 1 ? int(head.back()) : -1;
    } catch (const IoError&) {
        return -1;
    }
}

namespace {

std::string VersionName(int version) {
    static const char* const names[] = {"TR1", "TR1 Gold", "TR2", "TR3"};
    const std::string number = std::to_string(version);
    return version >= 1 && version <= 4 ? number + " (" + names[version - 1] + ")" : number;
}

} // namespace

std::string MeshVersionText(const std::string& shownPath, int fileVersion, int32_t levelVersion) {
    return AboutFile(shownPath, "made for level version " + VersionName(fileVersion) +
                                    ", the level is version " + VersionName(levelVersion));
}
