#include "console_commands.h"

#include "../level/io_error.h"
#include "../level/level_check.h"
#include "../level/level_image.h"
#include "../level/level_io.h"

#include <exception>
#include <memory>
#include <ostream>
#include <string>

const char* const EditorUsage =
    "Usage: vorandel [LIGHT]\n"
    "       vorandel --build PROJECT.vdl [--base FILE] [--out FILE] [--items FILE] [--mesh FILE]\n"
    "                [--navigation]\n"
    "       vorandel --render PROJECT.vdl [--base LEVEL] --room N|all --out IMAGE.png\n"
    "                [--size WxH] [--camera x,y,z,yaw,pitch] [--light editor|game] [--boxes]\n"
    "       vorandel --check [--navigation] LEVEL...\n"
    "       vorandel --help\n"
    "\n"
    "LIGHT    a whole number that presets both light values of the room properties dialog\n"
    "--build  builds the project's level without a window, from the paths stored in the\n"
    "         project or given here; --navigation builds the boxes, overlaps and zones\n"
    "         enemies find their way with\n"
    "--render draws the 3D view of a project's rooms into a picture without a window;\n"
    "         --light editor (the default) shades each face by its facing as well,\n"
    "         --light game by the vertex lights alone\n"
    "         --boxes adds the enemies' navigation boxes, coloured by zone\n"
    "--check  checks level files of Tomb Raider 1 (.phd), Tomb Raider 1 Gold (.tub),\n"
    "         Tomb Raider 2 (.tr2) and Tomb Raider 3 (.tr2, .tr3) and prints every fault,\n"
    "         then a summary\n"
    "         per file; rooms and sectors count from 1, table entries from 0; exit status\n"
    "         0 when no file has a fault, 1 otherwise, 2 for a bad command line;\n"
    "         --navigation also holds the boxes, overlaps and zones to the rules of a\n"
    "         build with enemy navigation\n";

namespace {

constexpr int ExitClean = 0;
constexpr int ExitFaults = 1;
constexpr int ExitUsage = 2;

bool IsOption(const std::string& arg) {
    return arg.rfind("--", 0) == 0;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Checks one file; false when it has faults or cannot be read.
bool CheckFile(const std::string& path, LevelImage& image, bool navigation, std::ostream& out) {
    try {
        // No rule looks into the texture pages' pixels (any byte is a
        // colour), only at how many there are, so the check skips reading
        // them: they are half of a TR2 or TR3 file. A file that ends inside
        // them is still reported short.
        const uint8_t loaded = LoadLevelWithoutTexturePages(image, path);
        if (loaded == 1) {
            out << path << ": not checked: no such file\n";
            return false;
        }
        if (loaded == 2) {
            out << path << ": not checked: not a TR1, TR1 Gold, TR2 or TR3 level\n";
            return false;
        }
    } catch (const std::exception& e) {
        out << path << ": not checked: " << e.what() << "\n";
        return false;
    }
    std::vector<LevelFault> findings = CheckLevel(image);
    if (navigation) {
        const std::vector<LevelFault> more = CheckNavigationData(image);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    for (const LevelFault& f : findings)
        out << path << ": " << (f.Warning ? "warning: " : "") << FaultText(f) << "\n";
    // Bytes behind the last block are no part of the level: a build on it
    // leaves them out.
    const std::size_t trailing = image.Trailing.size();
    if (trailing > 0)
        out << path << ": warning: " << Plural(trailing, "byte", "bytes")
            << " after the level's last block, which no game reads\n";
    const std::size_t faults = CountFaults(findings);
    const LevelSummary s = SummarizeLevel(image);
    out << path << ": " << Plural(s.Rooms, "room", "rooms") << ", "
        << Plural(s.Vertices, "vertex", "vertices") << ", " << Plural(s.Faces, "face", "faces")
        << ", " << Plural(s.Boxes, "box", "boxes") << ", "
        << Plural(s.FloorDataWords, "floor data word", "floor data words") << ", "
        << Plural(faults, "fault", "faults") << ", "
        << Plural(findings.size() - faults + (trailing > 0), "warning", "warnings") << "\n";
    return faults == 0;
}

} // namespace

bool IsConsoleCommand(int argc, char** argv) {
    if (argc < 2)
        return false;
    const std::string first = argv[1];
    // The other headless commands answer for themselves.
    if (first == "--build" || first == "--render")
        return false;
    return first == "-h" || IsOption(first);
}

int RunConsoleCommand(int argc, char** argv, std::ostream& out) {
    const std::string first = argc >= 2 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        out << EditorUsage;
        return ExitClean;
    }
    if (first != "--check") {
        out << "Unknown option " << first << "\n" << EditorUsage;
        return ExitUsage;
    }
    const bool navigation = argc >= 3 && std::string(argv[2]) == "--navigation";
    const int firstFile = navigation ? 3 : 2;
    if (argc <= firstFile) {
        out << "--check needs at least one level file\n" << EditorUsage;
        return ExitUsage;
    }
    for (int i = firstFile; i < argc; ++i)
        if (IsOption(argv[i])) {
            out << "Unknown option " << argv[i] << "\n" << EditorUsage;
            return ExitUsage;
        }
    const auto image = NewLevelImage(); // never on the stack
    bool clean = true;
    for (int i = firstFile; i < argc; ++i)
        clean = CheckFile(argv[i], *image, navigation, out) && clean;
    out.flush();
    return clean ? ExitClean : ExitFaults;
}
