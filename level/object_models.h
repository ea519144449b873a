#pragma once

// The level's objects as triangles: every moveable posed at the first frame
// of its first animation, every static mesh as it is stored, and the first
// sprite of every sprite sequence. What an editor needs to draw placed items
// and pictures of the types a base level offers.
//
// Where the data lives (all little-endian, y pointing down, 1024 to a sector):
//
//   mesh data     16-bit words; a mesh pointer is a BYTE offset into them
//   mesh record   centre x, y, z (int16 each), radius int16, one unused word,
//                 vertex count n, n x (x, y, z); then m: m > 0 is followed by
//                 m normals (x, y, z), m < 0 by -m vertex shades (0 brightest,
//                 8191 darkest); then four face lists, each an int16 count:
//                 textured quads (a, b, c, d, texture), textured triangles
//                 (a, b, c, texture), coloured quads, coloured triangles
//   moveable      18 bytes: uint32 object id, uint16 mesh count, uint16 first
//                 mesh pointer, uint32 mesh tree index (in int32 values),
//                 uint32 frame offset (in BYTES), uint16 first animation
//                 (0xFFFF none)
//   mesh tree     n - 1 nodes of four int32 for a moveable of n meshes: flags
//                 (1 pop the parent, 2 push it; pop before push), then the
//                 offset of the mesh from its parent
//   frame         int16 words: bounding box (6), root offset x, y, z (3), then
//                 the rotations, mesh 0 first:
//                   TR1      a word count, then two words per mesh: word 0 the
//                            low half of a 32-bit value, word 1 the high half
//                   TR2/TR3  word 0 the HIGH half, word 1 the low half; but a
//                            first word whose top two bits are 01, 10 or 11 is
//                            a single-axis rotation of X, Y or Z alone in its
//                            low ten bits
//                 the 32-bit value packs X in bits 20-29, Y in 10-19, Z in
//                 0-9, each 1024 to a full turn
//   static mesh   32 bytes: uint32 id, uint16 mesh pointer index, visibility
//                 box and collision box (6 int16 each), uint16 flags (bit 1:
//                 drawn)
//   sprite seq.   8 bytes: int32 object id, int16 minus the sprite count,
//                 int16 first sprite texture
//   sprite tex.   16 bytes: uint16 page, uint8 x, uint8 y, uint16 width and
//                 height (pixels = value / 256 + 1), int16 left, top, right,
//                 bottom in world units about the anchor
//
// A mesh i of a moveable stands at parent * translate(offset) * R, R being
// Ry * Rx * Rz of its frame rotation; the root's parent is the object origin
// and its offset the frame's. Damaged data never reads outside the tables:
// a model whose pointers lead nowhere is refused with the reason, a face with
// a vertex index out of its mesh is left out.

#include "level_image.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct MoveableRecord {
    uint32_t Id = 0;
    uint16_t MeshCount = 0;
    uint16_t FirstMesh = 0;
    uint32_t MeshTree = 0;
    uint32_t FrameOffset = 0; // bytes
    uint16_t Animation = 0xFFFF;
};
MoveableRecord DecodeMoveable(const Moveable& record);

struct StaticMeshRecord {
    uint32_t Id = 0;
    uint16_t Mesh = 0;
    int16_t VisibilityBox[6]{}; // min x, max x, min y, max y, min z, max z
    int16_t CollisionBox[6]{};
    uint16_t Flags = 0;
};
StaticMeshRecord DecodeStaticMesh(const StaticMesh& record);

struct SpriteSequenceRecord {
    int32_t Id = 0;
    int16_t NegativeCount = 0;
    int16_t FirstSprite = 0;
};
SpriteSequenceRecord DecodeSpriteSequence(const SpriteSequence& record);

// One sprite: its pixels on a texture page and its world-unit rectangle about
// the anchor (left/right along the view's right axis, top/bottom along its
// down axis: top is negative above the anchor).
struct SpriteImage {
    uint16_t Page = 0;
    int X = 0, Y = 0, Width = 0, Height = 0; // pixels
    int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
SpriteImage DecodeSpriteTexture(const SpriteTexture& record);

struct ModelTriangle {
    float Corners[3][3]{}; // x, y, z in the object's own space, game axes
    // The object texture corner each vertex takes (a quad's second triangle
    // takes corners 0, 2, 3), and the texture; -1 for a coloured face.
    uint8_t TextureCorners[3]{0, 1, 2};
    int Texture = -1;
    uint32_t Colour = 0xFFFFFF; // 0xRRGGBB of a coloured face
    // Outward, unit length (0 for a degenerate face). The game's front faces
    // run clockwise seen from outside.
    float Normal[3]{};
    // 1 shows the texel as painted, 0 black, 2 twice as bright: from the
    // mesh's vertex shades; 1 for meshes lit by normals.
    float Shades[3]{1, 1, 1};
    bool VertexShaded = false; // the shades came from the mesh
    bool DoubleSided = false;  // TR3 textured faces with bit 15
};

struct ObjectModel {
    std::vector<ModelTriangle> Triangles;
    float Min[3]{}, Max[3]{}; // extent of the triangles; zeros when none
    // Empty when the model was read whole; otherwise what was wrong (the
    // triangles hold what could be read safely, possibly none).
    std::string Problem;
    // False for a static mesh whose flags lack bit 1: the games skip it when
    // they draw a room (it may still collide).
    bool Drawn = true;
};

// Moveable `index` of the image at the first frame of its first animation
// (no animation: every offset and rotation zero). `meshesOf` names another
// moveable whose meshes take the places of this one's (TR3 Lara wears her
// skin object's meshes); negative for its own.
ObjectModel PoseMoveable(const LevelImage& image, std::size_t index, int meshesOf = -1);

// Static mesh `index` of the image as it is stored.
ObjectModel ModelOfStaticMesh(const LevelImage& image, std::size_t index);

// The first sprite of sequence `index`; false, with the reason, when the
// sequence names no sprite of the level.
bool FirstSpriteOfSequence(const LevelImage& image, std::size_t index, SpriteImage& sprite,
                           std::string& problem);

// Everything of a base level's objects that drawing needs, kept without the
// level. Keys are object ids (static ids for Statics).
struct BaseObjects {
    int32_t LevelVersion = LevelVersionNone;
    std::map<int32_t, ObjectModel> Moveables;
    std::map<int32_t, ObjectModel> Statics;
    std::map<int32_t, SpriteImage> Sprites;
    // Problems of single objects, one a line, each naming the object.
    std::string Problems;
};

// TR3's object whose meshes Lara (object 0) wears.
constexpr int32_t Tr3LaraSkin = 315;

BaseObjects ReadBaseObjects(const LevelImage& image);

// Loads the level at `path` and reads its objects. On failure `error` names
// the file and says why, and the result is empty.
BaseObjects LoadBaseObjects(const std::string& path, std::string& error);
