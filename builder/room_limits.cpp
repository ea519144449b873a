/*
 * Builds a room from dialog values on scratch objects, with the build's own generator and welder,
 * and turns the resulting counts into a Polish message for the user. RoomLimitMessage calls
 * CountBuiltRoom first, then holds its counts against the limits of the chosen game, so the
 * version affects only the comparison and never the mesh. LevelVersionOfFile stands apart: it maps
 * the first four bytes of a file to a level version.
 */
#include "room_limits.h"

#include "room_geometry.h"

#include "../editor/model/project.h"
#include "../editor/model/room_operations.h"
#include "../level/game_limits.h"
#include "../level/io_error.h"
#include "../level/room_flags.h"

#include <fstream>
#include <memory>
#include <unordered_set>

namespace {

// The distinct corners of the faces: the vertices welding makes, counted
// where the welder's own table is too small for them.
long long DistinctCorners(const FaceList& faces) {
    // Each corner is packed into one 48-bit key, X above Y above Z. The uint16_t casts stop sign
    // extension: Z = -1 must give 0xFFFF, or its upper one bits would overwrite X and Y and merge
    // different corners.
    std::unordered_set<uint64_t> corners;
    for (std::size_t f = 0; f < faces.Count; ++f)
        for (const FacePoint& p : faces.Faces[f].P)
            corners.insert(uint64_t(uint16_t(p.X)) << 32 | uint64_t(uint16_t(p.Y)) << 16 |
                           uint16_t(p.Z));
    return (long long)corners.size();
}

std::string Line(const char* what, long long count, const GameLimit& limit) {
    // The leading newline lets the results be joined directly after the heading's colon.
    return "\n" + std::string(what) + ": " + std::to_string(count) +
           (limit.Fault ? " (gra przyjmuje najwyżej " : " (gra narysuje najwyżej ") +
           std::to_string(limit.Most) + ")";
}

} // namespace

// Every game gets the same mesh of a room: the count needs no version.
BuiltRoomCounts CountBuiltRoom(const RoomDialogValues& values, int32_t /*levelVersion*/,
                               const Room* editing) {
    // Length runs along Z and Width along X. A null `editing` ends the test before it is
    // dereferenced.
    const bool keepsSectors = editing && editing->Grid.SectorsZ == values.Length &&
                              editing->Grid.SectorsX == values.Width;
    std::unique_ptr<Room> fresh;
    if (!keepsSectors) {
        fresh = std::make_unique<Room>();
        CopyDialogValues(*fresh, values);
        FillRoomSectors(*fresh, values.Length, values.Width);
    }
    // Binds without copying, so `fresh` is declared outside the block to outlive this reference.
    const Room& room = keepsSectors ? *editing : *fresh;
    // FacesToMesh welds onto the vertices already counted, so it needs a new LevelRoom.
    auto level = std::make_unique<LevelRoom>();
    // As the build makes the room.
    const bool doubleSidedCeiling = CeilingIsDoubleSided(values.Water, values.Swamp);
    BuiltRoomCounts counts;
    auto faces = NewFaceList();
    try {
        GenerateRoomFaces(*faces, room.Grid, room.RoomSectors, ShapeTable, doubleSidedCeiling);
    } catch (const IoError& e) {
        counts.Problem = e.what();
        return counts;
    }
    try {
        FacesToMesh(*faces, *level);
        counts.Vertices = level->VertexCount;
        counts.Rectangles = level->RectangleCount;
        counts.Triangles = level->TriangleCount;
    } catch (const IoError&) {
        // Past the welder's table: far past every game's vertex limit.
        counts.Vertices = DistinctCorners(*faces);
    }
    return counts;
}

std::string RoomLimitMessage(const RoomDialogValues& values, int32_t levelVersion,
                             const Room* editing) {
    const BuiltRoomCounts counts = CountBuiltRoom(values, levelVersion, editing);
    // Comes before the limits because a failed generation leaves all three counts at 0.
    if (!counts.Problem.empty())
        return "Tego pomieszczenia nie da się zbudować: " + counts.Problem;
    const GameLimits& game = LimitsOfGame(levelVersion);
    std::string lines;
    if (PastLimit(game.RoomVertices, counts.Vertices))
        lines += Line("wierzchołki", counts.Vertices, game.RoomVertices);
    if (PastLimit(game.RoomRectangles, counts.Rectangles))
        lines += Line("czworokąty", counts.Rectangles, game.RoomRectangles);
    if (PastLimit(game.RoomTriangles, counts.Triangles))
        lines += Line("trójkąty", counts.Triangles, game.RoomTriangles);
    // Limits the sum: 900 rectangles and 200 triangles count as 1100 faces.
    if (PastLimit(game.RoomFaces, counts.Rectangles + counts.Triangles))
        lines += Line("ściany", counts.Rectangles + counts.Triangles, game.RoomFaces);
    if (lines.empty())
        return "";
    return "Po zbudowaniu pomieszczenie przekroczy limity gry " + std::string(game.Game) + ":" +
           lines;
}

int32_t LevelVersionOfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    uint32_t word = 0;
    // A file that did not open fails here too, as does one shorter than four bytes.
    if (!file.read(reinterpret_cast<char*>(&word), sizeof word))
        return LevelVersionTr1;
    switch (word) {
    case VersionWordTr2:
        return LevelVersionTr2;
    case VersionWordTr3a:
    case VersionWordTr3b:
        return LevelVersionTr3;
    default:
        return LevelVersionTr1;
    }
}
