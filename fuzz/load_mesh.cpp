// libFuzzer target for the mesh file: any bytes must merge, be refused, or
// raise IoError; never crash or overrun a room, and a refused or short file
// must leave the level as it was.

#include "io_error.h"
#include "level_image.h"
#include "side_files_parse.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::unique_ptr<LevelImage> image = NewLevelImage();
    // The level's version and room count come from the input's last byte, so
    // both forms, a refused version and files with more or fewer room records
    // than the level are all reached.
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    image->LevelVersion = 1 + (pick & 3);
    image->RoomCount = uint16_t((pick >> 2) % 5);
    image->Rooms.assign(5, LevelRoom{});
    for (LevelRoom& room : image->Rooms) {
        room.VertexCount = 1;
        room.RectangleCount = 1;
        room.TriangleCount = 1;
        room.VerticesTr1.resize(1);
        room.VerticesTr2.resize(1);
        room.Rectangles.resize(1);
        room.Triangles.resize(1);
    }
    try {
        if (MergeMesh(*image, data, size, "fuzz.msh") != 0) {
            for (int r = 0; r < 5; ++r)
                if (image->Rooms[r].VertexCount != 1)
                    std::abort();
            return 0;
        }
    } catch (const IoError&) {
        for (int r = 0; r < 5; ++r)
            if (image->Rooms[r].VertexCount != 1 || image->Rooms[r].RectangleCount != 1 ||
                image->Rooms[r].TriangleCount != 1)
                std::abort();
        return 0;
    }
    for (int r = 0; r < 5; ++r) {
        const LevelRoom& room = image->Rooms[r];
        // Both vertex forms follow the shared count.
        if (room.VertexCount != room.VerticesTr1.size() ||
            room.VertexCount != room.VerticesTr2.size() ||
            room.RectangleCount != room.Rectangles.size() ||
            room.TriangleCount != room.Triangles.size())
            std::abort();
        if (r >= image->RoomCount && room.VertexCount != 1)
            std::abort();
    }
    return 0;
}
