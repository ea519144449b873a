#include "level_image.h"

#include <cstring>

std::unique_ptr<LevelImage> NewLevelImage() {
    auto image = std::make_unique<LevelImage>();
    ClearLevelImage(*image);
    return image;
}

void ClearLevelImage(LevelImage& image) {
    // LevelTables is plain bytes (standard layout, trivially copyable), so a
    // memset is the whole clear; the owned blocks are released separately.
    static_assert(std::is_trivially_copyable_v<LevelTables>);
    std::memset(static_cast<LevelTables*>(&image), 0, sizeof(LevelTables));
    std::vector<uint8_t>().swap(image.Tiles8);
    std::vector<uint8_t>().swap(image.Tiles16);
    std::vector<uint8_t>().swap(image.Samples);
}
