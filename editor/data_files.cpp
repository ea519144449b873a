#include "data_files.h"

#include "../builder/floor_dat.h"
#include "../images/zolgraph.h"
#include "../level/file_io.h"
#include "../level/io_error.h"
#include "model/finding_text_pl.h"

#include <exception>
#include <cstring>
#include <filesystem>
#include <vector>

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

std::string FloorDatProblem(const std::string& programDir) {
    const std::string path = programDir + "floor.dat";
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return {};
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        std::vector<uint16_t> words(bytes.size() / 2);
        if (!words.empty())
            std::memcpy(words.data(), bytes.data(), words.size() * 2);
        RefuseAlteredFloorDat(words.data(), words.size(), path);
    } catch (const IoError& error) {
        return BuildMessagePl(error.what()) + ". Budowa poziomu go odrzuci.";
    }
    return {};
}
