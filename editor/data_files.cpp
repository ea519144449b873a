#include "data_files.h"

#include "../images/zolgraph.h"

#include <exception>
#include <filesystem>

std::string CheckDataFiles(const std::string& programDir) {
    const std::string name = "paleta.bmp";
    try {
        uint8_t palette[768];
        LoadBmpPalette(programDir + name, palette);
    } catch (const std::exception& error) {
        return DataFileFault(programDir, name, error.what()) +
               ". The editor cannot start without it.";
    }
    return {};
}

std::string DataFileFault(const std::string& programDir, const std::string& name,
                          const std::string& reason) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(programDir + name, ignored))
        return "The file " + name + " was not found in the folder " + programDir;
    return "The file " + name + " in the folder " + programDir + " cannot be read: " + reason;
}
