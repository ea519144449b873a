/*
 * Decides which input each finding of the level checker comes from, by its table, room, sector and
 * index, and words it for the console. InputFaults and InputWarnings split one list between them:
 * an error outside the base level's tables goes to the first, everything else to the second, so no
 * finding is lost or told twice. Both need the image that was checked and the same sources.
 */
#include "build_check.h"

#include <algorithm>
#include <fstream>

namespace {

using Source = FindingSource;

// Tables the build carries over from the base level untouched.
bool FromBaseLevel(const std::string& table) {
    // Compared letter for letter with the checker's table names. A name not found here is blamed
    // on another input, and its errors then stop the build.
    static const char* const tables[] = {
        "mesh data",       "mesh pointer",    "frame",          "animation",
        "state change",    "anim dispatch",   "anim command",   "mesh node",
        "moveable",        "static mesh",     "sprite sequence", "object texture",
        "sprite texture",  "animated texture", "sound map",      "sound detail",
        "sample index",    "sound source",    "palette",        "texture page",
        "demo data"};
    return std::find(std::begin(tables), std::end(tables), table) != std::end(tables);
}

} // namespace

bool CarriedFromBaseLevel(const std::string& table) {
    return FromBaseLevel(table);
}

namespace {

Source SourceOf(const LevelImage& image, const LevelFault& f, const BuildSources& in) {
    // Tested first, so a carried table stays the base level's whatever side files were merged.
    if (FromBaseLevel(f.Table))
        return Source::BaseLevel;
    const bool items = !in.ItemsPath.empty();
    if (items && (f.Table == "item" || f.Table == "camera" || f.Table == "light" ||
                  f.Table == "static"))
        return Source::ItemsFile;
    // The items file appends its floor data behind the build's and links
    // sectors to it.
    if (items && f.Table == "floor data" && f.Index >= (long long)in.GeneratedFloorData)
        return Source::ItemsFile;
    // The sector table has other faults too, so the start of the checker's wording picks out those
    // about the floor data link. Room and sector are tested before they serve as subscripts, as
    // either may be negative.
    if (items && f.Table == "sector" && f.Room >= 0 && f.Sector >= 0 &&
        f.What.rfind("floor data index", 0) == 0 &&
        image.Rooms[f.Room].Grid.Sectors[f.Sector].FloorDataIndex >= in.GeneratedFloorData)
        return Source::ItemsFile;
    // Rooms count from 0: with 3 mesh rooms, a fault in room 3 is still the project's.
    if (!in.MeshPath.empty() && (f.Table == "rectangle" || f.Table == "triangle" || f.Table == "vertex") &&
        f.Room >= 0 && std::size_t(f.Room) < in.MeshRooms)
        return Source::MeshFile;
    return Source::Project;
}

// What a line about the finding starts with, naming its input.
std::string InputName(const SourcedFinding& f) {
    switch (f.Source) {
    case Source::BaseLevel:
        return "base level: ";
    case Source::ItemsFile:
        return "Items file " + (f.Path.empty() ? std::string(UnsavedItemsName) : f.Path) + ": ";
    case Source::MeshFile:
        return "Meshes file " + f.Path + ": ";
    case Source::Project:
        break;
    }
    return f.Path.empty() ? "Project: " : "Project " + f.Path + ": ";
}

SourcedFinding Sourced(const LevelImage& image, const LevelFault& f, const BuildSources& in) {
    SourcedFinding sourced;
    sourced.Source = SourceOf(image, f, in);
    // For unsaved items ItemsPath holds only a display name. It marks that items were merged but
    // is no file, so Path stays empty and InputName puts the name in.
    if (sourced.Source == Source::ItemsFile && !in.ItemsUnsaved)
        sourced.Path = in.ItemsPath;
    else if (sourced.Source == Source::MeshFile)
        sourced.Path = in.MeshPath;
    else if (sourced.Source == Source::Project)
        sourced.Path = in.ProjectPath;
    sourced.Finding = f;
    return sourced;
}

} // namespace

std::vector<SourcedFinding> InputFaults(const LevelImage& image,
                                        const std::vector<LevelFault>& findings,
                                        const BuildSources& sources) {
    std::vector<SourcedFinding> faults;
    for (const LevelFault& f : findings) {
        if (f.Warning)
            continue;
        SourcedFinding fault = Sourced(image, f, sources);
        if (fault.Source != Source::BaseLevel)
            faults.push_back(std::move(fault));
    }
    return faults;
}

std::string InputFaultText(const SourcedFinding& fault) {
    return InputName(fault) + FaultText(fault.Finding);
}

std::vector<BuildWarning> InputWarnings(const LevelImage& image,
                                        const std::vector<LevelFault>& findings,
                                        const BuildSources& sources) {
    std::vector<BuildWarning> warnings;
    for (const LevelFault& f : findings) {
        SourcedFinding sourced = Sourced(image, f, sources);
        // The exact opposite of the test in InputFaults; change both together.
        if (!f.Warning && sourced.Source != Source::BaseLevel)
            continue;
        BuildWarning w;
        // The project's warnings are the user's own rooms: no prefix.
        w.Text = (sourced.Source == Source::Project ? "" : InputName(sourced)) + FaultText(f);
        w.Room = f.Room;
        // A finding about a whole room has a negative sector and leaves column and row at 0.
        if (f.Sector >= 0)
            w.SectorX = f.SectorX, w.SectorZ = f.SectorZ;
        // Moved only now, because the text above still reads it.
        w.Finding = std::move(sourced);
        warnings.push_back(std::move(w));
    }
    return warnings;
}

std::size_t MeshFileRoomCount(const std::string& path) {
    // Signature (17 bytes) and level version (4), then the uint16 room count.
    std::ifstream in(path, std::ios::binary);
    uint8_t head[23] = {};
    // A file that is missing or shorter than 23 bytes counts as having no rooms. The signature is
    // not compared, so the caller must already know that this is a mesh file.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return 0;
    // Low byte first, whatever the machine's own order: 0x2C, 0x01 gives 300.
    return std::size_t(head[21]) | std::size_t(head[22]) << 8;
}

// Takes finished lines, as InputFaultText makes them, and adds no input names itself.
std::string FaultReport(const std::string& outputPath, const std::vector<std::string>& faults) {
    constexpr std::size_t shown = 20;
    std::string text = "Level file " + outputPath + " not written: the level would not load in the game";
    for (std::size_t i = 0; i < faults.size() && i < shown; ++i)
        text += "\n" + faults[i];
    if (faults.size() > shown)
        text += "\n... and " + std::to_string(faults.size() - shown) + " more faults";
    return text;
}
