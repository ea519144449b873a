/*
 * Checks the data files in the program directory and describes what is wrong as Polish text, with
 * an empty string meaning nothing to report. CheckDataFiles tries to load the palette and has
 * DataFileFault word the failure, while FloorDatProblem and PicturesProblem compare contents and
 * pass over missing files. File names are appended directly to programDir, so it must end with a
 * separator unless it is empty.
 */
#include "data_files.h"

#include "../builder/floor_dat.h"
#include "../images/zolgraph.h"
#include "../tools/editor_pictures.h"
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
        // Only success or failure matters here; the loaded palette is dropped when the block ends.
        LoadBmpPalette(programDir + name, palette);
    } catch (const std::exception& error) {
        return DataFileFault(programDir, name, error.what()) +
               ". Bez niego edytor nie może wystartować.";
    }
    return {};
}

std::string DataFileFault(const std::string& programDir, const std::string& name,
                          const std::string& reason) {
    // The overload with an error_code reports failure by returning false instead of throwing, so a
    // path that cannot be queried is described as not found.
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
        // The division drops an odd last byte: 7 bytes give 3 words, and the copy below takes 6
        // bytes.
        std::vector<uint16_t> words(bytes.size() / 2);
        // The data pointer of an empty vector may be null, which memcpy must not be given even for
        // zero bytes.
        if (!words.empty())
            std::memcpy(words.data(), bytes.data(), words.size() * 2);
        // A refusal arrives as an IoError, whose text is put into Polish below; other exceptions
        // pass on to the caller.
        RefuseAlteredFloorDat(words.data(), words.size(), path);
    } catch (const IoError& error) {
        return BuildMessagePl(error.what()) + ". Budowa poziomu go odrzuci.";
    }
    return {};
}

namespace {

// The first byte where the file differs from what the program draws.
std::string PictureDifference(const std::vector<uint8_t>& file, const std::vector<uint8_t>& drawn) {
    // The sizes are compared first, so the loop below can index both vectors with the same offset.
    // Offsets in the message count from 0.
    if (file.size() != drawn.size())
        return "ma " + std::to_string(file.size()) + " bajtów zamiast " +
               std::to_string(drawn.size());
    for (std::size_t at = 0; at < file.size(); ++at)
        if (file[at] != drawn[at])
            return "bajt " + std::to_string(at) + " ma wartość " + std::to_string(file[at]) +
                   " zamiast " + std::to_string(drawn[at]);
    return {};
}

} // namespace

std::string PicturesProblem(const std::string& programDir) {
    std::string problem;
    for (const char* name : {"paleta.bmp", "shapes1.bmp", "shapes2.bmp"}) {
        const std::string path = programDir + name;
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored))
            continue;
        std::string difference;
        try {
            difference = PictureDifference(ReadWholeFile(path), EditorPictureBytes(name));
        } catch (const IoError& error) {
            // A file that exists but cannot be read is reported in the same sentence, with the
            // read error in place of the difference.
            difference = error.what();
        }
        if (!difference.empty())
            problem += (problem.empty() ? "" : "\n") + std::string("Plik ") + name +
                       " w folderze " + programDir +
                       " różni się od obrazu, który rysuje program: " + difference;
    }
    return problem;
}
