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
               ". Bez niego edytor nie może wystartować.";
    }
    return {};
}

std::string DataFileFault(const std::string& programDir, const std::string& name,
                          const std::string& reason) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(programDir + name, ignored))
        return "Nie znaleziono pliku " + name + " w folderze " + programDir;
    return "Nie można odczytać pliku " + name + " z folderu " + programDir + ": " + reason;
}
