// libFuzzer target for the level reader: any bytes must either load or raise
// IoError, never crash or overrun a table. A level that loads must also
// assemble, and the assembled file must load and assemble to the same bytes.

#include "fuzz_level_input.h"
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
    if (!ParseFuzzLevel(*image, data, size))
        return 0;
    const char* name = FuzzLevelName(data, size);
    std::vector<uint8_t> first, second;
    if (AssembleLevel(*image, name, first) != 0)
        std::abort();
    if (ParseLevel(*again, first.data(), first.size(), name) != 0)
        std::abort();
    if (AssembleLevel(*again, name, second) != 0 || first != second)
        std::abort();
    return 0;
}
