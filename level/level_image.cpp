#include "level_image.h"

std::unique_ptr<LevelImage> NewLevelImage() {
    return std::make_unique<LevelImage>();
}

void ClearLevelImage(LevelImage& image) {
    // Assigning a fresh image releases every table and block at once.
    image = LevelImage{};
}
