// libFuzzer target for the level reader: any bytes must either load or raise
// IoError, never crash or overrun a table. A level that loads must also
// assemble, and the assembled file must load and assemble to the same bytes.

#include "io_error.h"
#include "level_image.h"
#include "level_parse.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::unique_ptr<LevelImage> image = NewLevelImage();
    static const std::unique_ptr<LevelImage> again = NewLevelImage();
    // The last byte chooses between the TR1 and TR1 Gold palette positions,
    // which only the name tells.
    const char* name = size > 0 && (data[size - 1] & 1) ? "fuzz.tub" : "fuzz.phd";
    try {
        if (ParseLevel(*image, data, size, name) != 0)
            return 0;
    } catch (const IoError&) {
        return 0;
    }
    std::vector<uint8_t> first, second;
    if (AssembleLevel(*image, name, first) != 0)
        std::abort();
    if (ParseLevel(*again, first.data(), first.size(), name) != 0)
        std::abort();
    if (AssembleLevel(*again, name, second) != 0 || first != second)
        std::abort();
    return 0;
}
