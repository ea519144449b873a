#include "data_files.h"

#include "../images/zolgraph.h"
#include "../level/io_error.h"

#include <filesystem>

std::string CheckDataFiles(const std::string& programDir) {
    const char* names[] = {"paleta.bmp", "shapes1.bmp", "shapes2.bmp"};
    for (const char* name : names) {
        const std::string path = programDir + name;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) {
            return std::string("The file ") + name + " was not found in the folder " + programDir +
                   ". The editor cannot start without it.";
        }
        try {
            IndexedImage image{};
            uint8_t palette[768];
            if (std::string(name) == "paleta.bmp") {
                LoadBmpPalette(path, palette);
            } else {
                LoadBmp8(path, image);
                FreeImage(image);
            }
        } catch (const std::exception& error) {
            return std::string("The file ") + name + " in the folder " + programDir +
                   " cannot be read: " + error.what() + ". The editor cannot start without it.";
        }
    }
    return {};
}
