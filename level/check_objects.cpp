/*
 * Follows the links between a level's object tables and records a fault, or a warning where the
 * game can live with it, in the context when a link leads outside the table it names.
 * CheckObjectTables first takes the table sizes, then hands them to the animation and model
 * checks; the texture checks use sizes the context already holds, so those must be set before it
 * runs. CheckSounds stands alone and walks from sound map to details to samples, then the sound
 * sources back to the map. Nothing in the level is changed, and a bad link does not stop the
 * checks of other tables.
 */
#include "check_context.h"
#include "check_rules.h"

namespace check {
namespace {

// The object tables' entries in use, counted (and their counts checked) once.
struct ObjectCounts {
    // Mesh data and frames are kept in bytes, because the offsets into them are byte offsets; the
    // other sizes count table elements, which for commands and mesh nodes are single words.
    std::size_t meshBytes, meshPointers, frameBytes, animations, stateChanges, dispatches,
        commands, meshNodes;
};

ObjectCounts CountObjectTables(CheckContext& c) {
    const LevelImage& image = c.image;
    ObjectCounts n{};
    // The table is counted in 16-bit words and mesh pointers count bytes, hence the doubling: 300
    // words give 600 bytes, so pointer 599 passes and 600 is a fault. This must be set before the
    // loop below compares against it.
    n.meshBytes = 2 * c.Counted(image.MeshDataCount, image.MeshData, "mesh data");
    n.meshPointers = c.Counted(image.MeshPointerCount, image.MeshPointers, "mesh pointer");
    for (std::size_t i = 0; i < n.meshPointers; ++i)
        if (image.MeshPointers[i] >= n.meshBytes)
            c.Fault("mesh pointer", (long long)i, "points at byte " + Num(image.MeshPointers[i]) +
                                                      ", the mesh data has " +
                                                      Num((long long)n.meshBytes) + " bytes");
    n.frameBytes = 2 * c.Counted(image.FrameCount, image.Frames, "frame");
    n.animations = c.Counted(image.AnimationCount, image.Animations, "animation");
    n.stateChanges = c.Counted(image.StateChangeCount, image.StateChanges, "state change");
    n.dispatches = c.Counted(image.AnimDispatchCount, image.AnimDispatches, "anim dispatch");
    n.commands = c.Counted(image.AnimCommandCount, image.AnimCommands, "anim command");
    n.meshNodes = c.Counted(image.MeshNodeCount, image.MeshNodes, "mesh node");
    return n;
}

// Tests the links out of animations, state changes and dispatches. Each table is walked on its own
// rather than by following links, so a bad entry is found even if nothing leads to it, and a loop
// of animations cannot trap the check.
void CheckAnimations(CheckContext& c, const ObjectCounts& n) {
    const LevelImage& image = c.image;
    for (std::size_t i = 0; i < n.animations; ++i) {
        const uint8_t* a = image.Animations[i].Bytes;
        // Fields are widened to long long so that the sums below cannot wrap. They are read
        // unsigned, which keeps the later casts to size_t from turning a negative into a huge
        // index.
        const long long frame = U32(a), next = U16(a + 20);
        const long long changes = U16(a + 24), firstChange = U16(a + 26);
        const long long numCommands = U16(a + 28), firstCommand = U16(a + 30);
        if ((std::size_t)frame >= n.frameBytes)
            c.Fault("animation", (long long)i, "frame offset " + Beyond(frame, n.frameBytes, "bytes of frames"));
        // Retail levels carry such links on animations the game never ends
        // into: a warning, not a fault.
        if ((std::size_t)next >= n.animations)
            c.Warn("animation", (long long)i, "next animation " + Beyond(next, n.animations, "animations"));
        // A group of none may carry any first index, so it is not tested. Otherwise the end is
        // exclusive: first 10 with 2 changes uses entries 10 and 11 and needs a table of at least
        // 12, while the message names the last entry, 11.
        if (changes > 0 && (std::size_t)(firstChange + changes) > n.stateChanges)
            c.Fault("animation", (long long)i, "state changes " + Num(firstChange) + " to " +
                                                   Beyond(firstChange + changes - 1, n.stateChanges, "state changes"));
        // Only the start is tested: the table is measured in words, and the number of commands
        // does not tell how many words they take.
        if (numCommands > 0 && (std::size_t)firstCommand >= n.commands)
            c.Fault("animation", (long long)i, "first command " + Beyond(firstCommand, n.commands, "command words"));
    }
    for (std::size_t i = 0; i < n.stateChanges; ++i) {
        const uint8_t* s = image.StateChanges[i].Bytes;
        const long long count = U16(s + 2), first = U16(s + 4);
        if (count > 0 && (std::size_t)(first + count) > n.dispatches)
            c.Fault("state change", (long long)i, "dispatches " + Num(first) + " to " +
                                                      Beyond(first + count - 1, n.dispatches, "anim dispatches"));
    }
    for (std::size_t i = 0; i < n.dispatches; ++i) {
        // Read signed, unlike an animation's own next link, so a negative value has to be caught
        // before the cast to size_t.
        const long long next = I16(image.AnimDispatches[i].Bytes + 4);
        // As with animations: retail levels hold dispatches no state change
        // reaches in play.
        if (next < 0 || (std::size_t)next >= n.animations)
            c.Warn("anim dispatch", (long long)i, "next animation " + Beyond(next, n.animations, "animations"));
    }
}

// Relies on the sizes from CountObjectTables, and counts the moveables itself since no other check
// here needs them.
void CheckModels(CheckContext& c, const ObjectCounts& n) {
    const LevelImage& image = c.image;
    const std::size_t moveables = c.Counted(image.MoveableCount, image.Moveables, "moveable");
    for (std::size_t i = 0; i < moveables; ++i) {
        const uint8_t* m = image.Moveables[i].Bytes;
        const long long meshes = U16(m + 4), firstMesh = U16(m + 6);
        // The tree offset counts words, not nodes: a model of 15 meshes needs 4 * 14 = 56 words,
        // so a tree at 100 fits only a table of 156 words or more. The frame offset counts bytes.
        const long long tree = U32(m + 8), frame = U32(m + 12), animation = U16(m + 16);
        if ((std::size_t)(firstMesh + meshes) > n.meshPointers)
            c.Fault("moveable", (long long)i, "meshes " + Num(firstMesh) + " to " +
                                                  Beyond(firstMesh + meshes - 1, n.meshPointers, "mesh pointers"));
        // Every mesh but the first hangs from a node of four words.
        if (meshes > 1 && (std::size_t)(tree + 4 * (meshes - 1)) > n.meshNodes)
            c.Fault("moveable", (long long)i, "mesh tree at " + Beyond(tree, n.meshNodes, "mesh node words") +
                                                  " for its " + Num(meshes) + " meshes");
        // 0xFFFF marks a model without an animation; its frame offset is then left untested too.
        if (animation != 0xFFFF) {
            if ((std::size_t)animation >= n.animations)
                c.Fault("moveable", (long long)i, "animation " + Beyond(animation, n.animations, "animations"));
            if ((std::size_t)frame >= n.frameBytes)
                c.Fault("moveable", (long long)i, "frame offset " + Beyond(frame, n.frameBytes, "bytes of frames"));
        }
    }
    // InUse is not given the context, so unlike Counted it cannot record a finding about the
    // count; it only bounds the loop.
    const std::size_t staticMeshes = InUse(image.StaticMeshCount, image.StaticMeshes);
    for (std::size_t i = 0; i < staticMeshes; ++i) {
        const long long mesh = U16(image.StaticMeshes[i].Bytes + 4);
        if ((std::size_t)mesh >= n.meshPointers)
            c.Fault("static mesh", (long long)i, "mesh " + Beyond(mesh, n.meshPointers, "mesh pointers"));
    }
}

void CheckTextures(CheckContext& c) {
    const LevelImage& image = c.image;
    const std::size_t sequences =
        c.Counted(image.SpriteSequenceCount, image.SpriteSequences, "sprite sequence");
    for (std::size_t i = 0; i < sequences; ++i) {
        const uint8_t* s = image.SpriteSequences[i].Bytes;
        // The length is stored negated: -3 with first sprite 10 means sprites 10 to 12 and needs
        // 13 sprite textures. A positive stored value turns negative here and is a fault.
        const long long length = -static_cast<long long>(I16(s + 4)), first = I16(s + 6);
        if (length < 0 || first < 0 || (std::size_t)(first + length) > c.spriteTextures)
            c.Fault("sprite sequence", (long long)i, Num(length) + " sprites from " + Num(first) +
                                                         " do not fit the " +
                                                         Num((long long)c.spriteTextures) +
                                                         " sprite textures");
    }
    // A negative page count is taken as none, which makes every texture below a fault.
    const long long pages = image.TileCount < 0 ? 0 : image.TileCount;
    for (std::size_t i = 0; i < c.objectTextures; ++i) {
        // The top bit is not part of the page number and is masked off, so 0x8003 is page 3.
        // Sprite textures have no such bit and are compared whole.
        const long long tile = U16(image.ObjectTextures[i].Bytes + 2) & 0x7FFF;
        if (tile >= pages)
            c.Fault("object texture", (long long)i, "texture page " + Beyond(tile, pages, "pages"));
    }
    for (std::size_t i = 0; i < c.spriteTextures; ++i) {
        const long long tile = U16(image.SpriteTextures[i].Bytes);
        if (tile >= pages)
            c.Fault("sprite texture", (long long)i, "texture page " + Beyond(tile, pages, "pages"));
    }
}

// A count of ranges, then per range its length less one and the textures.
void CheckAnimatedTextures(CheckContext& c) {
    const LevelImage& image = c.image;
    const std::size_t words =
        c.Counted(image.AnimatedTextureCount, image.AnimatedTextures, "animated texture");
    if (words == 0)
        return;
    const uint16_t* w = std::data(image.AnimatedTextures);
    // Word 0 holds the number of ranges, so the first range starts at word 1.
    std::size_t at = 1;
    for (long long range = 0; range < w[0]; ++range) {
        // Must come before w[at] is read, as the number of ranges may promise more than the table
        // holds. After an overrun the start of the next range is unknown, so the walk ends.
        if (at >= words) {
            c.Fault("animated texture", (long long)at, "range " + Num(range) +
                                                           " runs past the end of the table");
            return;
        }
        // The stored length is one less than the number of textures: with at = 1 and w[1] = 2, the
        // textures are words 2, 3 and 4, last is 4 and the next range starts at 5.
        const std::size_t last = at + 1 + w[at];
        for (std::size_t k = at + 1; k <= last; ++k) {
            if (k >= words) {
                c.Fault("animated texture", (long long)k, "range " + Num(range) +
                                                              " runs past the end of the table");
                return;
            }
            // An unknown texture leaves the layout intact, so the walk goes on and can report
            // several. The finding's number is the word's place in the table, not the texture.
            if (w[k] >= c.objectTextures)
                c.Fault("animated texture", (long long)k, "names object texture " + Num(w[k]) +
                                                              ", the level has " +
                                                              Num((long long)c.objectTextures));
        }
        at = last + 1;
    }
}

// TR1 palettes hold six bits a component; the game multiplies by four, so a
// larger byte overflows into another colour.
void CheckPalette(CheckContext& c) {
    if (c.tr2)
        return;
    const uint8_t* palette = c.image.Palette8;
    for (std::size_t i = 0; i < std::size(c.image.Palette8); ++i)
        if (palette[i] > 63) {
            // Three bytes make a colour, so byte 7 is reported as colour 2.
            c.Fault("palette", (long long)(i / 3), "colour component " + Num(palette[i]) +
                                                      " is above 63, the most a TR1 palette holds");
            return; // one fault names the palette; a damaged one has hundreds
        }
}

} // namespace

// The counting comes first because the animation and model checks bound their reads by its result,
// and because it reports bad counts once for both.
void CheckObjectTables(CheckContext& c) {
    const ObjectCounts counts = CountObjectTables(c);
    CheckAnimations(c, counts);
    CheckModels(c, counts);
    CheckTextures(c);
    CheckAnimatedTextures(c);
    CheckPalette(c);
}

void CheckSounds(CheckContext& c) {
    const LevelImage& image = c.image;
    // The map has a fixed size per game rather than a stored count; it also bounds the sound
    // numbers of the sources at the end.
    const std::size_t mapEntries = c.tr2 ? 370 : 256;
    const std::size_t details =
        c.Counted(image.SoundDetailCount, image.SoundDetails, "sound detail");
    for (std::size_t i = 0; i < mapEntries; ++i) {
        // Map entries are two bytes each. -1 means the sound has no detail and is allowed; other
        // negatives are faults.
        const long long detail = I16(image.SoundMap + 2 * i);
        if (detail != -1 && (detail < 0 || (std::size_t)detail >= details))
            c.Fault("sound map", (long long)i, "names sound detail " + Num(detail) +
                                                   ", the level has " + Num((long long)details));
    }
    const std::size_t samples =
        c.Counted(image.SampleIndexCount, image.SampleIndices, "sample index");
    for (std::size_t i = 0; i < details; ++i) {
        const long long sample = U16(image.SoundDetails[i].Bytes);
        if ((std::size_t)sample >= samples)
            c.Fault("sound detail", (long long)i, "names sample " + Num(sample) +
                                                      ", the level has " + Num((long long)samples));
    }
    // TR1 levels carry their samples; the indices are offsets into them.
    if (!c.tr2)
        for (std::size_t i = 0; i < samples; ++i)
            if ((long long)image.SampleIndices[i] >= (long long)image.SampleBytes)
                c.Fault("sample index", (long long)i, "points at byte " + Num(image.SampleIndices[i]) +
                                                          ", the samples have " + Num(image.SampleBytes) +
                                                          " bytes");
    const std::size_t sources =
        c.Counted(image.SoundSourceCount, image.SoundSources, "sound source");
    for (std::size_t i = 0; i < sources; ++i) {
        // A source names a sound by its place in the map, not by its detail, so it is held against
        // the map's size.
        const long long sound = U16(image.SoundSources[i].Bytes + 12);
        if ((std::size_t)sound >= mapEntries)
            c.Fault("sound source", (long long)i, "plays sound " + Num(sound) + ", the sound map has " +
                                                      Num((long long)mapEntries));
    }
}

} // namespace check
