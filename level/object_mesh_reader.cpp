/*
 * Turns the packed 16-bit mesh data of a level into placed triangles in two steps. ReadMesh
 * follows a mesh pointer and unpacks vertices, shades and faces into a RawMesh, refusing a mesh
 * that runs past the data. AppendMesh then moves that mesh by an Affine, splits its faces into
 * triangles and adds them to an ObjectModel. The matrix functions build and chain such placements.
 * Vertex numbers inside faces are not checked while reading; AppendMesh does that before it uses
 * them.
 */
#include "object_mesh_reader.h"

#include "object_models.h"
#include "object_textures.h"

#include <algorithm>
#include <cmath>

namespace {

// Reads words of the mesh data one after the other, never past its end.
struct WordCursor {
    const std::vector<uint16_t>& Words;
    std::size_t End;
    std::size_t Position;
    // Stays set once a read has failed, so a caller may read several words and test it once at the
    // end.
    bool Overrun = false;

    // Past the end it returns 0, which looks like a valid count or value; only Overrun tells the
    // two apart.
    int16_t Next() {
        if (Position >= End) {
            Overrun = true;
            return 0;
        }
        return static_cast<int16_t>(Words[Position++]);
    }
    // Skips n words; false (and overrun) when they are not there.
    bool Skip(std::size_t n) {
        // Compares with the words left instead of adding n to Position, so a huge n cannot wrap
        // round.
        if (n > End - std::min(Position, End)) {
            Overrun = true;
            return false;
        }
        Position += n;
        return true;
    }
};

// Appends one face list: a count, then for each face its corner numbers and one texture or colour
// word. A count of 0 is a valid empty list.
bool ReadFaces(WordCursor& in, int corners, bool coloured, RawMesh& mesh) {
    const int16_t count = in.Next();
    if (count < 0 || in.Overrun)
        return false;
    // A quad takes 5 words and a triangle 4, so 10 quads need 50 words. Checked as a whole first,
    // the loop below cannot overrun.
    const std::size_t words = static_cast<std::size_t>(count) * (corners + 1);
    if (in.Position + words > in.End) {
        in.Overrun = true;
        return false;
    }
    for (int16_t f = 0; f < count; ++f) {
        MeshFace face;
        face.CornerCount = corners;
        face.Coloured = coloured;
        for (int c = 0; c < corners; ++c)
            face.Vertices[c] = static_cast<uint16_t>(in.Next());
        face.Word = static_cast<uint16_t>(in.Next());
        mesh.Faces.push_back(face);
    }
    return true;
}

// The colour of a coloured face, 0xRRGGBB. TR1 names an entry of the 8-bit
// palette (6-bit components) in the low byte; TR2 and TR3 an entry of the
// 32-bit palette in the high byte (their low byte is the 8-bit palette's
// nearest entry, kept for the software renderer).
uint32_t FaceColour(const LevelImage& image, uint16_t word) {
    if (UsesTr2Form(image.LevelVersion)) {
        // Four bytes an entry: word 0x1203 picks entry 18, at byte 72. In the TR1 form below the
        // same word picks entry 3, at byte 9.
        const uint8_t* entry = image.Palette16 + 4 * (word >> 8);
        return (uint32_t(entry[0]) << 16) | (uint32_t(entry[1]) << 8) | entry[2];
    }
    const uint8_t* entry = image.Palette8 + 3 * (word & 0xFF);
    return (uint32_t(ScalePalette6(entry[0])) << 16) | (uint32_t(ScalePalette6(entry[1])) << 8) |
           ScalePalette6(entry[2]);
}

void Transform(const Affine& a, const int16_t* v, float out[3]) {
    for (int r = 0; r < 3; ++r)
        out[r] = a.M[r][0] * v[0] + a.M[r][1] * v[1] + a.M[r][2] * v[2] + a.M[r][3];
}

void SetNormal(ModelTriangle& t) {
    float e1[3], e2[3];
    for (int k = 0; k < 3; ++k) {
        e1[k] = t.Corners[1][k] - t.Corners[0][k];
        e2[k] = t.Corners[2][k] - t.Corners[0][k];
    }
    // Clockwise from outside: e2 x e1 points out.
    const float n[3] = {e2[1] * e1[2] - e2[2] * e1[1], e2[2] * e1[0] - e2[0] * e1[2],
                        e2[0] * e1[1] - e2[1] * e1[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has length 0 and gets a zero normal instead of a division by zero.
    for (int k = 0; k < 3; ++k)
        t.Normal[k] = length > 0 ? n[k] / length : 0;
}

float ShadeOfVertex(int16_t shade) {
    const int clamped = std::clamp<int>(shade, 0, 8191);
    return (8192.0f - clamped) / 4096.0f;
}

} // namespace

bool ReadMesh(const LevelImage& image, std::size_t pointerIndex, RawMesh& mesh,
              std::string& problem) {
    mesh = RawMesh{};
    // The smaller of the stated count and the table's real size, so neither a wrong count nor a
    // negative one leads past the table.
    const std::size_t pointers = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(image.MeshPointerCount, 0)), image.MeshPointers.size());
    if (pointerIndex >= pointers) {
        problem = "mesh pointer " + std::to_string(pointerIndex) + " beyond the " +
                  std::to_string(pointers) + " pointers";
        return false;
    }
    const uint32_t offset = image.MeshPointers[pointerIndex];
    const std::size_t words = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(image.MeshDataCount, 0)), image.MeshData.size());
    // The pointer is in bytes and the data in words: offset 10 starts at word 5, and an odd offset
    // cannot start a mesh.
    if (offset % 2 != 0 || offset / 2 >= words) {
        problem = "mesh pointer " + std::to_string(pointerIndex) + " points outside the mesh data";
        return false;
    }
    WordCursor in{image.MeshData, words, offset / 2};
    in.Skip(5); // bounding sphere and the unused word
    const int16_t n = in.Next();
    if (n < 0 || in.Position + 3 * static_cast<std::size_t>(n) > words) {
        problem = "mesh " + std::to_string(pointerIndex) + " runs outside the mesh data";
        return false;
    }
    mesh.Vertices.resize(3 * static_cast<std::size_t>(n));
    for (int16_t& v : mesh.Vertices)
        v = in.Next();
    const int16_t m = in.Next();
    // The sign chooses the form: positive means m three-word entries, skipped here, negative means
    // -m shades of one word each.
    if (m > 0) {
        in.Skip(3 * static_cast<std::size_t>(m));
    } else if (m < 0) {
        const std::size_t shades = static_cast<std::size_t>(-static_cast<int>(m));
        for (std::size_t s = 0; s < shades && !in.Overrun; ++s)
            mesh.Shades.push_back(in.Next());
        // Exactly one shade a vertex, so AppendMesh can index Shades with any valid vertex number;
        // missing ones become 4096, a factor of 1.0.
        mesh.Shades.resize(static_cast<std::size_t>(n), 4096);
    }
    // The four lists follow one another in the data, so this order is fixed: textured quads,
    // textured triangles, coloured quads, coloured triangles.
    const bool whole = !in.Overrun && ReadFaces(in, 4, false, mesh) &&
                       ReadFaces(in, 3, false, mesh) && ReadFaces(in, 4, true, mesh) &&
                       ReadFaces(in, 3, true, mesh);
    if (!whole) {
        problem = "mesh " + std::to_string(pointerIndex) + " runs outside the mesh data";
        mesh = RawMesh{};
        return false;
    }
    return true;
}

// The product applies b first, then a. The missing fourth row counts as 0 0 0 1, which is why only
// column 3 starts from a's translation.
Affine Multiply(const Affine& a, const Affine& b) {
    Affine out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = c == 3 ? a.M[r][3] : 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += a.M[r][k] * b.M[k][c];
            out.M[r][c] = sum;
        }
    return out;
}

Affine Translation(float x, float y, float z) {
    Affine out;
    out.M[0][3] = x;
    out.M[1][3] = y;
    out.M[2][3] = z;
    return out;
}

// Angles are in radians; a point is turned about z first, then x, then y. Entries not set here
// keep the values of a default Affine, which must be the identity.
Affine RotationYXZ(float x, float y, float z) {
    Affine ry, rx, rz;
    const float cy = std::cos(y), sy = std::sin(y);
    const float cx = std::cos(x), sx = std::sin(x);
    const float cz = std::cos(z), sz = std::sin(z);
    ry.M[0][0] = cy, ry.M[0][2] = sy, ry.M[2][0] = -sy, ry.M[2][2] = cy;
    rx.M[1][1] = cx, rx.M[1][2] = -sx, rx.M[2][1] = sx, rx.M[2][2] = cx;
    rz.M[0][0] = cz, rz.M[0][1] = -sz, rz.M[1][0] = sz, rz.M[1][1] = cz;
    return Multiply(Multiply(ry, rx), rz);
}

// Adds to the model and to the skipped count without resetting either, so several meshes can be
// gathered by repeated calls.
void AppendMesh(const LevelImage& image, const RawMesh& mesh, const Affine& place,
                ObjectModel& model, int& skipped) {
    const std::size_t vertexCount = mesh.Vertices.size() / 3;
    const bool tr3 = image.LevelVersion == LevelVersionTr3;
    for (const MeshFace& face : mesh.Faces) {
        if (std::any_of(face.Vertices, face.Vertices + face.CornerCount,
                        [&](uint16_t v) { return v >= vertexCount; })) {
            ++skipped;
            continue;
        }
        // A quad a b c d is drawn as a b c and c d a.
        static constexpr uint8_t Halves[2][3] = {{0, 1, 2}, {2, 3, 0}};
        for (int half = 0; half < face.CornerCount - 2; ++half) {
            ModelTriangle t;
            for (int c = 0; c < 3; ++c) {
                const uint8_t corner = Halves[half][c];
                const uint16_t v = face.Vertices[corner];
                Transform(place, &mesh.Vertices[3 * std::size_t(v)], t.Corners[c]);
                // The corner's number within the face, not the triangle: a quad's second half
                // carries 2, 3, 0.
                t.TextureCorners[c] = corner;
                if (!mesh.Shades.empty())
                    t.Shades[c] = ShadeOfVertex(mesh.Shades[v]);
            }
            t.VertexShaded = !mesh.Shades.empty();
            if (face.Coloured) {
                t.Colour = FaceColour(image, face.Word);
            } else {
                // Bit 15 of a TR3 texture word makes the face double-sided.
                t.Texture = tr3 ? (face.Word & 0x7FFF) : face.Word;
                t.DoubleSided = tr3 && (face.Word & 0x8000);
            }
            // Needs the corners already placed, as the normal is taken from their final positions.
            SetNormal(t);
            model.Triangles.push_back(t);
        }
    }
}
