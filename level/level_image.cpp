#include "level_image.h"

#include <utility>

std::unique_ptr<LevelImage> NewLevelImage() {
    return std::make_unique<LevelImage>();
}

namespace {

// Hands a table's memory over emptied, so the next level read into the image
// reuses it instead of faulting fresh pages in.
template <typename T> void Recycle(std::vector<T>& from, std::vector<T>& to) {
    to.swap(from);
    to.clear();
}

// A block that looks at a file lets the file go; one that owns its bytes
// hands its memory over like a table.
void Recycle(ByteBlock& from, ByteBlock& to) {
    to.swap(from);
    to.clear();
}

} // namespace

void ClearLevelImage(LevelImage& image) {
    // A fresh image makes every count and field zero whatever the image
    // held; the tables' memory moves over to it, empty. A table missing
    // here is merely not reused.
    LevelImage fresh;
    Recycle(image.FloorData, fresh.FloorData);
    Recycle(image.MeshData, fresh.MeshData);
    Recycle(image.MeshPointers, fresh.MeshPointers);
    Recycle(image.Animations, fresh.Animations);
    Recycle(image.StateChanges, fresh.StateChanges);
    Recycle(image.AnimDispatches, fresh.AnimDispatches);
    Recycle(image.AnimCommands, fresh.AnimCommands);
    Recycle(image.MeshNodes, fresh.MeshNodes);
    Recycle(image.Frames, fresh.Frames);
    Recycle(image.Moveables, fresh.Moveables);
    Recycle(image.StaticMeshes, fresh.StaticMeshes);
    Recycle(image.ObjectTextures, fresh.ObjectTextures);
    Recycle(image.SpriteTextures, fresh.SpriteTextures);
    Recycle(image.SpriteSequences, fresh.SpriteSequences);
    Recycle(image.Cameras, fresh.Cameras);
    Recycle(image.SoundSources, fresh.SoundSources);
    Recycle(image.BoxesTr1, fresh.BoxesTr1);
    Recycle(image.BoxesTr2, fresh.BoxesTr2);
    Recycle(image.Overlaps, fresh.Overlaps);
    Recycle(image.Zones, fresh.Zones);
    Recycle(image.AnimatedTextures, fresh.AnimatedTextures);
    Recycle(image.ItemsTr1, fresh.ItemsTr1);
    Recycle(image.ItemsTr2, fresh.ItemsTr2);
    Recycle(image.CinematicFrames, fresh.CinematicFrames);
    Recycle(image.DemoData, fresh.DemoData);
    Recycle(image.SoundDetails, fresh.SoundDetails);
    Recycle(image.SampleIndices, fresh.SampleIndices);
    Recycle(image.Tiles8, fresh.Tiles8);
    Recycle(image.Tiles16, fresh.Tiles16);
    Recycle(image.Samples, fresh.Samples);
    Recycle(image.Trailing, fresh.Trailing);
    image = std::move(fresh);
}
