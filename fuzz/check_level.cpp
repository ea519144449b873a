// libFuzzer target for the level checker: any level the reader takes, and
// the same image with its counts then set at random (as a damaged image in
// memory could hold them), must be checked without reading outside a table.
// Start it on the level reader's corpus.

#include "fuzz_level_input.h"
#include "io_error.h"
#include "level_check.h"
#include "level_image.h"
#include "level_parse.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Takes the next 4 bytes of the input's tail (zeros once it runs out).
struct Tail {
    const uint8_t* data;
    std::size_t left;
    int32_t Next() {
        int32_t v = 0;
        const std::size_t n = left < 4 ? left : 4;
        std::memcpy(&v, data + left - n, n);
        left -= n;
        return v;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::unique_ptr<LevelImage> image = NewLevelImage();
    if (!ParseFuzzLevel(*image, data, size))
        return 0;
    const std::vector<LevelFault> found = CheckLevel(*image);
    if (CountFaults(found) > found.size())
        std::abort();
    for (const LevelFault& f : found)
        (void)FaultText(f);

    // Counts the reader would never store.
    Tail tail{data, size};
    image->RoomCount = uint16_t(tail.Next());
    image->FloorDataCount = tail.Next();
    image->ItemCount = tail.Next();
    image->CameraCount = tail.Next();
    image->BoxCount = tail.Next();
    image->OverlapCount = tail.Next();
    image->AnimationCount = tail.Next();
    image->AnimatedTextureCount = tail.Next();
    image->SoundDetailCount = tail.Next();
    if (image->RoomCount > 0 && std::size(image->Rooms) > 0) {
        LevelRoom& room = image->Rooms[0];
        room.VertexCount = uint16_t(tail.Next());
        room.RectangleCount = uint16_t(tail.Next());
        room.PortalCount = uint16_t(tail.Next());
        room.Grid.SectorsX = uint16_t(tail.Next());
        room.Grid.SectorsZ = uint16_t(tail.Next());
    }
    (void)CheckLevel(*image);
    return 0;
}
