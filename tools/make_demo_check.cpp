// make_demo_check FOLDER: reads back the demo levels that the headless build
// wrote into FOLDER/out, prints what each holds and fails when one is missing
// or does not carry the demo project's three rooms.

#include "../level/io_error.h"
#include "../level/level_io.h"

#include <exception>
#include <iostream>
#include <string>

// Loads four fixed level files in turn into one shared level image, totals the geometry of their
// rooms and compares the result with what the demo should hold. A file that fails to load or holds
// something else adds one to the failure count and the loop goes on, so one run reports on all
// four.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: make_demo_check FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    struct Expected {
        const char* name;
        int32_t version;
        const char* label;
    };
    // Two entries share the .tr2 extension, so the version found in the loaded level, not the file
    // name, tells TR2 from TR3.
    const Expected levels[] = {{"demo_tr1.phd", LevelVersionTr1, "TR1"},
                               {"demo_gold.tub", LevelVersionTr1Gold, "TR1 Gold"},
                               {"demo_tr2.tr2", LevelVersionTr2, "TR2"},
                               {"demo_tr3.tr2", LevelVersionTr3, "TR3"}};
    int failures = 0;
    auto image = NewLevelImage();
    for (const Expected& e : levels) {
        const std::string path = folder + "/out/" + e.name;
        try {
            const uint8_t result = LoadLevel(*image, path);
            if (result != 0) {
                std::cout << path << ": " << (result == 1 ? "missing" : "not a level") << "\n";
                ++failures;
                continue;
            }
        } catch (const std::exception& ex) {
            std::cout << path << ": " << ex.what() << "\n";
            ++failures;
            continue;
        }
        long vertices = 0, rectangles = 0, triangles = 0, portals = 0;
        for (int r = 0; r < image->RoomCount; ++r) {
            vertices += image->Rooms[r].VertexCount;
            rectangles += image->Rooms[r].RectangleCount;
            triangles += image->Rooms[r].TriangleCount;
            portals += image->Rooms[r].PortalCount;
        }
        // The first floor data word must equal the word count. Portals are summed over the rooms,
        // so a link with a portal on each side counts twice: two such links give 4.
        const bool good = image->LevelVersion == e.version && image->RoomCount == 3 &&
                          image->ItemCount == 1 && image->BoxCount > 0 &&
                          image->FloorData[0] == image->FloorDataCount && vertices > 0 &&
                          portals == 4;
        std::cout << path << ": " << e.label << ", " << image->RoomCount << " rooms, " << vertices
                  << " vertices, " << rectangles << " rectangles, " << triangles << " triangles, "
                  << portals << " portals, " << image->BoxCount << " boxes, "
                  << image->FloorDataCount << " floor data words"
                  << (good ? "" : "  <- not the demo level") << "\n";
        if (!good)
            ++failures;
    }
    // The count is folded to 1, since two failures returned as they are would look like the usage
    // error's 2.
    return failures == 0 ? 0 : 1;
}
