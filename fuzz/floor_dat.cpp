// libFuzzer target for floor.dat, the prepared floor data every build reads:
// any bytes must either be refused with IoError or give floor data that the
// rest of the build (side portals, the start item on its slope, the boxes,
// the TR2 forms) and the checker use without ever reading outside a table.
// The room holds every pair of floor and ceiling slope classes, so every
// position of FloorDataIndexGrid points into the fuzzed words.

#include "builder/boxes.h"
#include "builder/build_driver.h"
#include "builder/floor_data.h"
#include "builder/tr2_forms.h"
#include "editor/model/project.h"
#include "level/io_error.h"
#include "level/level_check.h"
#include "level/level_image.h"
#include "room_fixture.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// An 11 x 11 room: its 9 x 9 inner sectors take the 81 slope pairs, the
// second row beside a second room through a wall link.
const Project& SlopedProject() {
    static const std::unique_ptr<Project> project = [] {
        auto p = std::make_unique<Project>();
        p->RoomCount = 2;
        p->CurrentRoom = 1;
        MakeWalledRoom(p->Rooms[0], 11, 11);
        MakeWalledRoom(p->Rooms[1], 4, 4);
        p->Rooms[1].MapX = 11;
        SectorGrid& grid = p->Rooms[0].Grid;
        for (int x = 1; x <= 9; ++x)
            for (int z = 1; z <= 9; ++z)
                grid.Sectors[x * grid.SectorsZ + z].FloorDataIndex =
                    FloorDataIndexGrid[x - 1][z - 1];
        const int beside = 9 * grid.SectorsZ + 2;
        p->Rooms[0].RoomSectors[beside].LinkKind = 2;
        grid.Sectors[beside].RoomAbove = 1;
        grid.Sectors[beside].RoomBelow = 255;
        return p;
    }();
    return *project;
}

std::string FloorDatPath() {
    return "/tmp/fuzz-floor-" + std::to_string(::getpid()) + ".dat";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::string path = FloorDatPath();
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    const Project& project = SlopedProject();
    const auto image = NewLevelImage();
    // The last byte picks the game: the floor data functions differ by it.
    image->LevelVersion = 1 + (size > 0 ? data[size - 1] & 3 : 0);
    try {
        PlaceRoom(*image, project.Rooms[0], 1);
        PlaceRoom(*image, project.Rooms[1], 2);
        image->RoomCount = 2;
        ReadFloorDataFile(*image, path);
        AppendSidePortals(*image, project);
        if (image->FloorData.size() < std::size_t(image->FloorDataCount) ||
            image->FloorData[0] != uint16_t(image->FloorDataCount))
            std::abort(); // word 0 counts what the build produced
        PlaceStartItem(*image, 1);
        BuildBoxes(*image);
        DeriveTr2Forms(*image);
        (void)CheckLevel(*image);
    } catch (const IoError&) {
        // Refused with its reason: as good as built.
    }
    return 0;
}
