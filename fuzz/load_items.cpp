// libFuzzer target for the items file: any bytes must merge, be refused as no
// items file, or raise IoError; never crash, never write outside a table, and
// a refused or short file must leave the level as it was.

#include "io_error.h"
#include "level_image.h"
#include "side_files_parse.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Counts {
    int32_t FloorData, Items, Cameras;
    uint16_t Lights[4], Statics[4], FirstLinks[4];
};

Counts CountsOf(const LevelImage& image) {
    Counts c{image.FloorDataCount, image.ItemCount, image.CameraCount, {}, {}, {}};
    for (int r = 0; r < 4; ++r) {
        c.Lights[r] = image.Rooms[r].LightCount;
        c.Statics[r] = image.Rooms[r].StaticCount;
        c.FirstLinks[r] = image.Rooms[r].Grid.Sectors[0].FloorDataIndex;
    }
    return c;
}

bool Same(const Counts& a, const Counts& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::unique_ptr<LevelImage> image = NewLevelImage();
    // The level the file lands in: its version (record sizes) and how full its
    // floor data is come from the input's last byte. Rooms of 6, 1024 and no
    // sectors, and a fourth room that is not in use.
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    image->LevelVersion = 1 + (pick & 3);
    image->RoomCount = 3;
    image->Rooms.resize(4);
    image->Rooms[0].Grid.SectorsZ = 2;
    image->Rooms[0].Grid.SectorsX = 3;
    image->Rooms[1].Grid.SectorsZ = 32;
    image->Rooms[1].Grid.SectorsX = 32;
    image->Rooms[2].Grid.SectorsZ = 0;
    image->Rooms[2].Grid.SectorsX = 7;
    image->FloorDataCount = (pick & 4) ? int32_t(MaxIndexed) - (pick >> 3) : (pick >> 3);
    image->FloorData.resize(std::size_t(image->FloorDataCount));
    for (int r = 0; r < 4; ++r)
        image->Rooms[r].Grid.Sectors[0].FloorDataIndex = 0;

    const Counts before = CountsOf(*image);
    try {
        if (MergeItems(*image, data, size, "fuzz.itm") != 0) {
            if (!Same(before, CountsOf(*image)))
                std::abort();
            return 0;
        }
    } catch (const IoError&) {
        if (!Same(before, CountsOf(*image)))
            std::abort();
        return 0;
    }
    // Every count within its tables, both forms alike.
    const auto within = [](long long count, std::size_t a, std::size_t b) {
        return count >= 0 && std::size_t(count) <= a && std::size_t(count) <= b;
    };
    if (!within(image->FloorDataCount, image->FloorData.size(), MaxIndexed) ||
        !within(image->ItemCount, image->ItemsTr1.size(), image->ItemsTr2.size()) ||
        !within(image->CameraCount, image->Cameras.size(), image->Cameras.size()) ||
        image->Rooms.size() != 4)
        std::abort();
    for (const LevelRoom& room : image->Rooms)
        if (!within(room.LightCount, room.LightsTr1.size(), room.LightsTr2.size()) ||
            !within(room.StaticCount, room.StaticsTr1.size(), room.StaticsTr2.size()))
            std::abort();
    // What merged must also save.
    (void)AssembleItems(*image);
    return 0;
}
