/*
 * Turns the raw tables of a loaded level image into triangle models and sprite rectangles. Byte
 * records are decoded field by field; a moveable is then posed by reading its first frame into one
 * rotation per mesh and walking its mesh tree, while a static mesh is appended without moving it.
 * Functions that take an index check it against the table first and report trouble as text, so
 * ReadBaseObjects can go on to the next object. When a model is built, its meshes are appended
 * first, then skipped faces are noted and the bounds taken.
 */
#include "object_models.h"

#include "object_mesh_reader.h"
#include "object_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// One step of a ten-bit angle in radians: 256 steps make a quarter turn, about 1.5708.
constexpr float TenBitTurn = 6.28318530718f / 1024.0f;

// Copies the bytes out because record fields may not be aligned for T. The value takes the host's
// byte order, and the caller must make sure sizeof(T) bytes are there.
template <typename T> T Read(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A negative count becomes 0 before the cast, which would otherwise make it huge; a count above
// the table's capacity is cut to that capacity.
template <typename Table> std::size_t InUse(int32_t count, const Table& table) {
    return std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), table.size());
}

// The first frame's root offset and one rotation (x, y, z in radians) per
// mesh. Words the frame data lacks read as zero, so a short frame poses what
// it holds and leaves the rest unturned.
struct FramePose {
    float Offset[3]{};
    // Entry 0 is the root mesh. PoseMoveable reads it unconditionally, so it refuses a mesh count
    // of 0 beforehand.
    std::vector<std::array<float, 3>> Rotations;
    bool Short = false;
};

// Bounds-checked access to the frame words. Short stays set after the first miss, so a caller can
// read several words and test once.
struct FrameWords {
    const LevelImage& Image;
    std::size_t Count;
    bool Short = false;
    uint16_t At(std::size_t index) {
        if (index < Count)
            return Image.Frames[index];
        Short = true;
        return 0;
    }
};

// Example: 0x10000000 has 256 in bits 20-29, a quarter turn about X. The masks drop bits 30 and
// 31.
std::array<float, 3> Unpack(uint32_t value) {
    return {float((value >> 20) & 0x3FF) * TenBitTurn, float((value >> 10) & 0x3FF) * TenBitTurn,
            float(value & 0x3FF) * TenBitTurn};
}

FramePose ReadFirstFrame(const LevelImage& image, const MoveableRecord& m, std::size_t meshes) {
    FramePose pose;
    pose.Rotations.assign(meshes, {0, 0, 0});
    if (m.Animation == 0xFFFF)
        return pose; // animated from code only: shown unposed
    FrameWords words{image, InUse(image.FrameCount, image.Frames)};
    // The offset counts bytes and the table holds 16-bit words, so byte 100 is word 50.
    std::size_t at = m.FrameOffset / 2;
    // Words 0 to 5 are the bounding box and are passed over. The cast restores the sign: 0xFFFF is
    // -1, not 65535.
    for (int k = 0; k < 3; ++k)
        pose.Offset[k] = static_cast<int16_t>(words.At(at + 6 + k));
    at += 9;
    if (!UsesTr2Form(image.LevelVersion)) {
        // TR1: a rotation count (equal to the mesh count in the games' files),
        // then a little-endian int32 per mesh.
        const std::size_t stored = std::min<std::size_t>(words.At(at++), meshes);
        // Low half first: words 0x0000, 0x1000 give 0x10000000. Short is tested before each mesh,
        // so the mesh where the data ends gets zeros for its lost words and later ones stay
        // unturned.
        for (std::size_t i = 0; i < stored && !words.Short; ++i, at += 2)
            pose.Rotations[i] = Unpack(words.At(at) | (uint32_t(words.At(at + 1)) << 16));
    } else {
        // Entries take one or two words, so a mesh's rotation can be found only by reading those
        // before it in order.
        for (std::size_t i = 0; i < meshes && !words.Short; ++i) {
            const uint16_t first = words.At(at++);
            // Example: 0x4100 has axis 1 and angle 256, a quarter turn about X in a single word.
            // Only axis 0 consumes a second word.
            const uint16_t axis = first >> 14;
            const float angle = float(first & 0x3FF) * TenBitTurn;
            if (axis == 0)
                pose.Rotations[i] = Unpack((uint32_t(first) << 16) | words.At(at++));
            else
                pose.Rotations[i] = {axis == 1 ? angle : 0, axis == 2 ? angle : 0,
                                     axis == 3 ? angle : 0};
        }
    }
    pose.Short = words.Short;
    return pose;
}

// Starts from a real corner instead of zero, so a model lying away from the origin does not get a
// box stretched to reach it.
void SetBounds(ObjectModel& model) {
    if (model.Triangles.empty())
        return;
    for (int k = 0; k < 3; ++k)
        model.Min[k] = model.Max[k] = model.Triangles[0].Corners[0][k];
    for (const ModelTriangle& t : model.Triangles)
        for (const auto& c : t.Corners)
            for (int k = 0; k < 3; ++k) {
                model.Min[k] = std::min(model.Min[k], c[k]);
                model.Max[k] = std::max(model.Max[k], c[k]);
            }
}

// Gives way to a problem already recorded, which says more about why the model is incomplete.
void NoteSkippedFaces(ObjectModel& model, int skipped) {
    if (skipped > 0 && model.Problem.empty())
        model.Problem = std::to_string(skipped) + " faces name vertices their mesh lacks";
}

// Places meshes 1..n-1 after the root along the mesh tree.
bool WalkMeshTree(const LevelImage& image, const MoveableRecord& m, const FramePose& pose,
                  Affine parent, const MoveableRecord& meshes, ObjectModel& model, int& skipped) {
    const std::size_t nodeWords = InUse(image.MeshNodeCount, image.MeshNodes);
    // Parents to return to. With flags 2, 0, 1 on meshes 1 to 3, mesh 1 saves the root and hangs
    // from it, mesh 2 hangs from mesh 1, and mesh 3 pops the root and hangs from that.
    std::vector<Affine> stack;
    for (std::size_t i = 1; i < m.MeshCount; ++i) {
        // The root has no node, so mesh 1 uses the first one. With MeshTree 100, mesh 3 starts at
        // 108.
        const std::size_t node = std::size_t(m.MeshTree) + 4 * (i - 1);
        if (node + 4 > nodeWords) {
            model.Problem = "mesh tree runs outside the mesh tree data";
            return false;
        }
        const uint32_t flags = image.MeshNodes[node];
        // Pop before push: both set uses the stacked parent and keeps it.
        if ((flags & 1) && !stack.empty()) {
            parent = stack.back();
            stack.pop_back();
        }
        if (flags & 2)
            stack.push_back(parent);
        const auto& r = pose.Rotations[i];
        // The offset is applied in the parent's turned axes, then the mesh's own rotation. The
        // result becomes the parent of the next mesh unless that one pops.
        parent = Multiply(Multiply(parent, Translation(float(int32_t(image.MeshNodes[node + 1])),
                                                       float(int32_t(image.MeshNodes[node + 2])),
                                                       float(int32_t(image.MeshNodes[node + 3])))),
                          RotationYXZ(r[0], r[1], r[2]));
        RawMesh mesh;
        std::string problem;
        // Tree and rotations come from `m`, but the mesh itself from `meshes`, which may be
        // another moveable. On failure the triangles appended so far stay in the model.
        if (!ReadMesh(image, std::size_t(meshes.FirstMesh) + i, mesh, problem)) {
            model.Problem = problem;
            return false;
        }
        AppendMesh(image, mesh, parent, model, skipped);
    }
    return true;
}

} // namespace

// The fields are packed into 18 bytes, while the struct may be padded, so each is read at its own
// offset. The values must follow the member order of MoveableRecord.
MoveableRecord DecodeMoveable(const Moveable& record) {
    const uint8_t* b = record.Bytes;
    return {Read<uint32_t>(b), Read<uint16_t>(b + 4), Read<uint16_t>(b + 6),
            Read<uint32_t>(b + 8), Read<uint32_t>(b + 12), Read<uint16_t>(b + 16)};
}

StaticMeshRecord DecodeStaticMesh(const StaticMesh& record) {
    const uint8_t* b = record.Bytes;
    StaticMeshRecord out;
    out.Id = Read<uint32_t>(b);
    out.Mesh = Read<uint16_t>(b + 4);
    // The boxes fill bytes 6-17 and 18-29, which puts the flags at byte 30.
    for (int k = 0; k < 6; ++k) {
        out.VisibilityBox[k] = Read<int16_t>(b + 6 + 2 * k);
        out.CollisionBox[k] = Read<int16_t>(b + 18 + 2 * k);
    }
    out.Flags = Read<uint16_t>(b + 30);
    return out;
}

SpriteSequenceRecord DecodeSpriteSequence(const SpriteSequence& record) {
    const uint8_t* b = record.Bytes;
    return {Read<int32_t>(b), Read<int16_t>(b + 4), Read<int16_t>(b + 6)};
}

SpriteImage DecodeSpriteTexture(const SpriteTexture& record) {
    const uint8_t* b = record.Bytes;
    SpriteImage out;
    out.Page = Read<uint16_t>(b);
    out.X = b[2];
    out.Y = b[3];
    // The engines take value / 256 + 1 pixels; one format description gives
    // one pixel less, which would take TR1 sprites off their 8-pixel grid.
    out.Width = (Read<uint16_t>(b + 4) >> 8) + 1;
    // The low byte is dropped: 0x1FFF gives 31 + 1 = 32 pixels.
    out.Height = (Read<uint16_t>(b + 6) >> 8) + 1;
    out.Left = Read<int16_t>(b + 8);
    out.Top = Read<int16_t>(b + 10);
    out.Right = Read<int16_t>(b + 12);
    out.Bottom = Read<int16_t>(b + 14);
    return out;
}

ObjectModel PoseMoveable(const LevelImage& image, std::size_t index, int meshesOf) {
    ObjectModel model;
    const std::size_t moveables = InUse(image.MoveableCount, image.Moveables);
    if (index >= moveables) {
        model.Problem = "no moveable " + std::to_string(index);
        return model;
    }
    const MoveableRecord m = DecodeMoveable(image.Moveables[index]);
    // A negative or out-of-range `meshesOf` leaves the moveable with its own meshes.
    MoveableRecord meshes = m;
    if (meshesOf >= 0 && std::size_t(meshesOf) < moveables)
        meshes = DecodeMoveable(image.Moveables[std::size_t(meshesOf)]);
    // Every mesh pointer must be there before any is read: this also bounds
    // the work a damaged mesh count can cause.
    const std::size_t pointers = InUse(image.MeshPointerCount, image.MeshPointers);
    // The other moveable must have at least as many meshes as this one, since mesh i of one takes
    // the place of mesh i of the other.
    if (m.MeshCount == 0 || meshes.MeshCount < m.MeshCount ||
        std::size_t(meshes.FirstMesh) + m.MeshCount > pointers) {
        model.Problem = "meshes " + std::to_string(meshes.FirstMesh) + " to " +
                        std::to_string(int(meshes.FirstMesh) + int(m.MeshCount) - 1) +
                        " beyond the " + std::to_string(pointers) + " mesh pointers";
        return model;
    }
    const FramePose pose = ReadFirstFrame(image, m, m.MeshCount);
    // Not fatal: the model is still posed with what was read. A later mesh or tree failure
    // replaces this text.
    if (pose.Short)
        model.Problem = "first frame runs outside the frame data";
    const auto& r = pose.Rotations[0];
    const Affine root = Multiply(Translation(pose.Offset[0], pose.Offset[1], pose.Offset[2]),
                                 RotationYXZ(r[0], r[1], r[2]));
    RawMesh mesh;
    std::string problem;
    int skipped = 0;
    if (!ReadMesh(image, meshes.FirstMesh, mesh, problem)) {
        model.Problem = problem;
        return model;
    }
    AppendMesh(image, mesh, root, model, skipped);
    // The result can be ignored because a failure is already in model.Problem, and the meshes
    // placed before it are still worth bounding.
    WalkMeshTree(image, m, pose, root, meshes, model, skipped);
    NoteSkippedFaces(model, skipped);
    SetBounds(model);
    return model;
}

ObjectModel ModelOfStaticMesh(const LevelImage& image, std::size_t index) {
    ObjectModel model;
    if (index >= InUse(image.StaticMeshCount, image.StaticMeshes)) {
        model.Problem = "no static mesh " + std::to_string(index);
        return model;
    }
    const StaticMeshRecord s = DecodeStaticMesh(image.StaticMeshes[index]);
    // Set before the mesh is read, so it holds even for a model whose mesh is refused.
    model.Drawn = (s.Flags & 2) != 0;
    RawMesh mesh;
    int skipped = 0;
    if (!ReadMesh(image, s.Mesh, mesh, model.Problem))
        return model;
    AppendMesh(image, mesh, Affine{}, model, skipped);
    NoteSkippedFaces(model, skipped);
    SetBounds(model);
    return model;
}

bool FirstSpriteOfSequence(const LevelImage& image, std::size_t index, SpriteImage& sprite,
                           std::string& problem) {
    if (index >= InUse(image.SpriteSequenceCount, image.SpriteSequences)) {
        problem = "no sprite sequence " + std::to_string(index);
        return false;
    }
    const SpriteSequenceRecord s = DecodeSpriteSequence(image.SpriteSequences[index]);
    const std::size_t textures = InUse(image.SpriteTextureCount, image.SpriteTextures);
    // The count is stored negated, so -4 means four sprites and 0 or more means none. The sign of
    // FirstSprite is tested before the cast, which would turn -1 into a huge index.
    if (s.NegativeCount >= 0 || s.FirstSprite < 0 || std::size_t(s.FirstSprite) >= textures) {
        problem = "sprite " + std::to_string(s.FirstSprite) + " beyond the " +
                  std::to_string(textures) + " sprite textures";
        return false;
    }
    sprite = DecodeSpriteTexture(image.SpriteTextures[std::size_t(s.FirstSprite)]);
    // By now `sprite` is already filled in, so callers must use it only when the result is true.
    if (sprite.Page >= std::max(image.TileCount, 0)) {
        problem = "sprite on page " + std::to_string(sprite.Page) + " of a level with " +
                  std::to_string(image.TileCount) + " pages";
        return false;
    }
    return true;
}

BaseObjects ReadBaseObjects(const LevelImage& image) {
    BaseObjects objects;
    objects.LevelVersion = image.LevelVersion;
    auto note = [&](const std::string& what, int32_t id, const std::string& problem) {
        if (!problem.empty())
            objects.Problems += what + " " + std::to_string(id) + ": " + problem + "\n";
    };
    const std::size_t moveables = InUse(image.MoveableCount, image.Moveables);
    // Found in a pass of its own because the skin object may come after Lara in the table. It
    // stays -1 outside TR3 or when there is no such object.
    int skin = -1;
    for (std::size_t i = 0; i < moveables; ++i)
        if (image.LevelVersion == LevelVersionTr3 &&
            DecodeMoveable(image.Moveables[i]).Id == uint32_t(Tr3LaraSkin))
            skin = static_cast<int>(i);
    for (std::size_t i = 0; i < moveables; ++i) {
        const int32_t id = static_cast<int32_t>(DecodeMoveable(image.Moveables[i]).Id);
        // TR3 Lara's own meshes are placeholders; the game dresses her in
        // her skin object's meshes when it starts.
        ObjectModel model = PoseMoveable(image, i, id == 0 ? skin : -1);
        note("Moveable", id, model.Problem);
        // Stored even with a problem, so partial triangles are kept. If an id occurs twice, the
        // later record replaces the earlier.
        objects.Moveables[id] = std::move(model);
    }
    for (std::size_t i = 0; i < InUse(image.StaticMeshCount, image.StaticMeshes); ++i) {
        const int32_t id = static_cast<int32_t>(DecodeStaticMesh(image.StaticMeshes[i]).Id);
        ObjectModel model = ModelOfStaticMesh(image, i);
        note("Static mesh", id, model.Problem);
        objects.Statics[id] = std::move(model);
    }
    // Unlike the models, a sprite that fails gets no entry, only a line in Problems.
    for (std::size_t i = 0; i < InUse(image.SpriteSequenceCount, image.SpriteSequences); ++i) {
        const int32_t id = DecodeSpriteSequence(image.SpriteSequences[i]).Id;
        SpriteImage sprite;
        std::string problem;
        if (FirstSpriteOfSequence(image, i, sprite, problem))
            objects.Sprites[id] = sprite;
        note("Sprite sequence", id, problem);
    }
    return objects;
}

BaseObjects LoadBaseObjects(const std::string& path, std::string& error) {
    // The Polish clause says that objects show only as markers; LoadBaseLevel puts it at the end
    // of its error text.
    const auto image = LoadBaseLevel(path, "obiekty widać tylko jako znaczniki", error);
    return image ? ReadBaseObjects(*image) : BaseObjects{};
}
