/*
 * Appends meshes, mesh-tree nodes, frames, moveables, static meshes and sprites to the flat tables
 * of a FixtureLevel. Calls chain through their return values: the pointer index from
 * AddFixtureMesh and the byte offset from AddFixtureFrame go into AddFixtureMoveable, so the parts
 * are added before the record that names them. Meshes and frames are written straight into 16-bit
 * word tables, while moveable, static mesh and sprite records are first built in a FixtureBytes
 * and then appended as bytes. The numbers passed in are stored without checking that they point at
 * anything.
 */
#include "object_fixture.h"

#include "fixture_bytes.h"

#include <stdexcept>

FixtureMesh OneTriangleMesh() {
    FixtureMesh mesh;
    mesh.Vertices = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}};
    mesh.Faces = {{{0, 1, 2}, 0, false}};
    return mesh;
}

void ClearFixtureObjects(FixtureLevel& level) {
    level.MeshData.clear();
    level.MeshPointers.clear();
    level.MeshNodes.clear();
    level.Frames.clear();
    level.Moveables.clear();
    level.StaticMeshes.clear();
    level.SpriteTextures.clear();
    level.SpriteSequences.clear();
}

namespace {

// Writes one face list: a count, then each matching face's vertex indices followed by its Word.
// The faces are gathered first because the count precedes them. A face with neither 3 nor 4
// corners matches none of the four lists and is left out.
void AppendFaces(std::vector<uint16_t>& words, const FixtureMesh& mesh, std::size_t corners,
                 bool coloured) {
    std::vector<const FixtureMeshFace*> faces;
    for (const FixtureMeshFace& f : mesh.Faces)
        if (f.Vertices.size() == corners && f.Coloured == coloured)
            faces.push_back(&f);
    words.push_back(uint16_t(faces.size()));
    for (const FixtureMeshFace* f : faces) {
        words.insert(words.end(), f->Vertices.begin(), f->Vertices.end());
        words.push_back(f->Word);
    }
}

} // namespace

uint16_t AddFixtureMesh(FixtureLevel& level, const FixtureMesh& mesh) {
    // An even number of 16-bit words is a multiple of four bytes. The padding at the end of this
    // function keeps that true, so this throws only when something else left the table odd.
    if (level.MeshData.size() % 2 != 0)
        throw std::logic_error("mesh data not 4-byte aligned");
    // Pointers are byte offsets, hence the doubling, and this one must be taken before the mesh's
    // words go in. OneTriangleMesh takes 33 words plus one of padding, so a second mesh after it
    // starts at byte 68.
    level.MeshPointers.push_back(uint32_t(level.MeshData.size() * 2));
    std::vector<uint16_t>& w = level.MeshData;
    w.insert(w.end(), {0, 0, 0, 100, 0}); // sphere centre, radius, unused word
    w.push_back(uint16_t(mesh.Vertices.size()));
    for (const auto& v : mesh.Vertices)
        w.insert(w.end(), {uint16_t(v[0]), uint16_t(v[1]), uint16_t(v[2])});
    // The sign of the next count tells the two forms apart: 3 vertices with normals write 3, while
    // 3 shades write -3 (0xFFFD).
    if (mesh.Shades.empty()) {
        w.push_back(uint16_t(mesh.Vertices.size()));
        for (std::size_t i = 0; i < mesh.Vertices.size(); ++i)
            w.insert(w.end(), {0, uint16_t(-16384), 0});
    } else {
        w.push_back(uint16_t(-int(mesh.Shades.size())));
        w.insert(w.end(), mesh.Shades.begin(), mesh.Shades.end());
    }
    // The order is fixed, since only position tells the lists apart: textured rectangles, textured
    // triangles, coloured rectangles, coloured triangles. An empty list still writes its zero
    // count.
    AppendFaces(w, mesh, 4, false);
    AppendFaces(w, mesh, 3, false);
    AppendFaces(w, mesh, 4, true);
    AppendFaces(w, mesh, 3, true);
    if (w.size() % 2 != 0)
        w.push_back(0);
    return uint16_t(level.MeshPointers.size() - 1);
}

// A node takes four values, so in an empty table the first call returns 0 and the second 4.
uint32_t AddFixtureMeshNode(FixtureLevel& level, uint32_t flags, int32_t dx, int32_t dy, int32_t dz) {
    const uint32_t index = uint32_t(level.MeshNodes.size());
    level.MeshNodes.insert(level.MeshNodes.end(), {flags, uint32_t(dx), uint32_t(dy), uint32_t(dz)});
    return index;
}

uint32_t AddFixtureFrame(FixtureLevel& level, std::array<int16_t, 3> offset,
                         const std::vector<FixtureRotation>& rotations) {
    const uint32_t byteOffset = uint32_t(level.Frames.size() * 2);
    std::vector<uint16_t>& w = level.Frames;
    w.insert(w.end(), 6, 0);
    for (int16_t o : offset)
        w.push_back(uint16_t(o));
    const bool tr1 = level.Version <= LevelVersionTr1Gold;
    if (tr1)
        w.push_back(uint16_t(rotations.size()));
    for (const FixtureRotation& r : rotations) {
        // X sits in bits 20-29, Y in 10-19 and Z in 0-9. The top two bits stay zero, which marks
        // the three-angle form beside the one-word form's axis bits. {0, 256, 0} packs to
        // 0x00040000: TR1 stores the low word first (0x0000, 0x0004), later versions the high word
        // first.
        const uint32_t packed = (uint32_t(r.X & 0x3FF) << 20) | (uint32_t(r.Y & 0x3FF) << 10) |
                                (r.Z & 0x3FF);
        if (tr1) {
            w.push_back(uint16_t(packed));
            w.push_back(uint16_t(packed >> 16));
        } else if (r.OneWord) {
            // The top two bits name the axis, and the OR below picks out the single non-zero
            // angle; two non-zero angles would blend their bits. {0, 256, 0} becomes 0x8100, and a
            // rotation of all zeros is written as Z, 0xC000.
            const uint16_t axis = r.X ? 0x4000 : (r.Y ? 0x8000 : 0xC000);
            w.push_back(uint16_t(axis | ((r.X | r.Y | r.Z) & 0x3FF)));
        } else {
            w.push_back(uint16_t(packed >> 16));
            w.push_back(uint16_t(packed));
        }
    }
    return byteOffset;
}

void AddFixtureMoveable(FixtureLevel& level, uint32_t id, uint16_t meshCount, uint16_t firstMesh,
                        uint32_t meshTree, uint32_t frameOffset, uint16_t animation) {
    FixtureBytes b;
    b.U32(id).U16(meshCount).U16(firstMesh).U32(meshTree).U32(frameOffset).U16(animation);
    level.Moveables.insert(level.Moveables.end(), b.Bytes.begin(), b.Bytes.end());
}

void AddFixtureStaticMesh(FixtureLevel& level, uint32_t id, uint16_t mesh, uint16_t flags) {
    FixtureBytes b;
    b.U32(id).U16(mesh);
    for (int16_t v : {-100, 100, -200, 0, -100, 100}) // visibility box
        b.I16(v);
    for (int16_t v : {-100, 100, -200, 0, -100, 100}) // collision box
        b.I16(v);
    b.U16(flags);
    level.StaticMeshes.insert(level.StaticMeshes.end(), b.Bytes.begin(), b.Bytes.end());
}

// A sprite 64 pixels wide stores 0x3FFF as its width: 63 in the high byte, 0xFF in the low.
int16_t AddFixtureSpriteTexture(FixtureLevel& level, uint16_t page, uint8_t x, uint8_t y,
                                int width, int height, std::array<int16_t, 4> leftTopRightBottom) {
    FixtureBytes b;
    // Sizes as the games store them: (pixels - 1) in the high byte, 0xFF low.
    b.U16(page).U8(x).U8(y).U16(uint16_t(((width - 1) << 8) | 0xFF))
        .U16(uint16_t(((height - 1) << 8) | 0xFF));
    for (int16_t v : leftTopRightBottom)
        b.I16(v);
    level.SpriteTextures.insert(level.SpriteTextures.end(), b.Bytes.begin(), b.Bytes.end());
    // A record is 16 bytes (page 2, x and y 1 each, sizes 4, edges 8), so the index holds only
    // while the table consists of whole records.
    return int16_t(level.SpriteTextures.size() / 16 - 1);
}

// The count is stored negated, 3 as -3, and first is an index as returned by
// AddFixtureSpriteTexture.
void AddFixtureSpriteSequence(FixtureLevel& level, int32_t id, int16_t count, int16_t first) {
    FixtureBytes b;
    b.I32(id).I16(int16_t(-count)).I16(first);
    level.SpriteSequences.insert(level.SpriteSequences.end(), b.Bytes.begin(), b.Bytes.end());
}
