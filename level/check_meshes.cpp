#include "check_context.h"
#include "check_rules.h"

#include "game_limits.h"

#include <algorithm>

// Object meshes are read where the mesh pointers say, as the game reads them:
// a mesh is its bounding sphere, its vertices, its normals or shades, then
// four face lists (textured rectangles and triangles, coloured rectangles and
// triangles) whose corners name vertices of that mesh.

namespace check {
namespace {

// Reads 16-bit words from the mesh data at a byte offset, noting a read past
// its end instead of making it.
struct MeshReader {
    const uint8_t* data;
    std::size_t bytes;
    std::size_t at;
    bool past = false;

    int Word() {
        if (at + 2 > bytes) {
            past = true;
            return 0;
        }
        const int w = I16(data + at);
        at += 2;
        return w;
    }
    void Skip(long long words) {
        if (words < 0 || at + 2 * static_cast<std::size_t>(words) > bytes) {
            past = true;
            return;
        }
        at += 2 * static_cast<std::size_t>(words);
    }
};

struct FaceList {
    const char* name;
    int corners; // each face is its corners, then its texture or colour word
};
constexpr FaceList FaceLists[] = {{"textured rectangle", 4},
                                  {"textured triangle", 3},
                                  {"coloured rectangle", 4},
                                  {"coloured triangle", 3}};

// Checks the mesh at a byte offset; the first fault of a mesh is enough to
// name it.
void CheckMesh(CheckContext& c, std::size_t pointer, std::size_t at, std::size_t bytes) {
    MeshReader r{reinterpret_cast<const uint8_t*>(std::data(c.image.MeshData)), bytes, at};
    const std::string where = "the mesh at byte " + Num((long long)at);
    r.Skip(5); // sphere centre, radius, a word the games skip
    const int vertices = r.Word();
    if (!r.past && vertices < 0) {
        c.Fault("mesh pointer", (long long)pointer, where + " has " + Num(vertices) + " vertices");
        return;
    }
    const GameLimits& game = LimitsOfGame(c.image.LevelVersion);
    if (PastLimit(game.MeshVertices, vertices))
        c.Fault("mesh pointer", (long long)pointer,
                where + ": " + PastLimitText(game, game.MeshVertices, vertices));
    r.Skip(3LL * vertices);
    const int lights = r.Word(); // > 0 normals of three words, < 0 one shade a vertex
    r.Skip(lights > 0 ? 3LL * lights : -static_cast<long long>(lights));
    for (const FaceList& list : FaceLists) {
        const int faces = r.Word();
        for (int f = 0; f < faces && !r.past; ++f) {
            for (int k = 0; k < list.corners; ++k) {
                const int vertex = static_cast<uint16_t>(r.Word());
                if (!r.past && vertex >= vertices) {
                    c.Fault("mesh pointer", (long long)pointer,
                            where + ": " + list.name + " " + Num(f) + " names vertex " +
                                Num(vertex) + ", the mesh has " + Num(vertices) + " vertices");
                    return;
                }
            }
            r.Word();
        }
    }
    if (r.past)
        c.Fault("mesh pointer", (long long)pointer,
                where + " runs past the end of the " + Num((long long)bytes) +
                    " bytes of mesh data");
}

} // namespace

void CheckObjectMeshes(CheckContext& c) {
    const LevelImage& image = c.image;
    const std::size_t bytes = 2 * InUse(image.MeshDataCount, image.MeshData);
    const std::size_t pointers = InUse(image.MeshPointerCount, image.MeshPointers);
    // Many pointers share a mesh: each mesh is read once, named by its first
    // pointer. Pointers past the data are found with the pointer table.
    std::vector<std::pair<uint32_t, std::size_t>> meshes;
    meshes.reserve(pointers);
    for (std::size_t i = 0; i < pointers; ++i)
        if (image.MeshPointers[i] < bytes)
            meshes.emplace_back(image.MeshPointers[i], i);
    std::sort(meshes.begin(), meshes.end());
    for (std::size_t k = 0; k < meshes.size(); ++k)
        if (k == 0 || meshes[k].first != meshes[k - 1].first)
            CheckMesh(c, meshes[k].second, meshes[k].first, bytes);
}

} // namespace check
