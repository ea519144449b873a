#pragma once

// The level checker in the build: which input each fault of a built level
// comes from. Faults of the base level's own tables (meshes, animations,
// textures, sounds) are the base level's business, as retail levels carry
// small faults of their own; every other fault stops the build, named with
// the input to blame: the project, the items file or the mesh file.

#include "../editor/model/sourced_finding.h"
#include "../level/level_check.h"
#include "../level/level_image.h"

#include <cstddef>
#include <string>
#include <vector>

// True for a table the build carries over from the base level untouched
// (meshes, animations, textures, sounds): a fault there is the base level's.
bool CarriedFromBaseLevel(const std::string& table);

// Where the parts of a built level came from.
struct BuildSources {
    std::string ProjectPath;                // empty for a project in no file
    std::string ItemsPath;                  // empty when no items file was merged
    bool ItemsUnsaved = false;              // the editor's items, in no file yet
    std::size_t GeneratedFloorData = 0;     // the build's own words; the items file's follow
    std::string MeshPath;                   // empty when no mesh file was merged
    std::size_t MeshRooms = 0;              // rooms whose geometry the mesh file replaced
};

// What the console calls the editor's items while they are in no file.
inline constexpr const char* UnsavedItemsName = "(the editor's unsaved items)";

// The faults the inputs are to blame for, each with its input.
std::vector<SourcedFinding> InputFaults(const LevelImage& image,
                                        const std::vector<LevelFault>& findings,
                                        const BuildSources& sources);

// A fault as the console shows it, named with its input: "Meshes file m.msh:
// room 3, rectangle 5: names vertex 1999, the room has 4 vertices".
std::string InputFaultText(const SourcedFinding& fault);

// A warning of the build: what the level will do that the user should know,
// and where, so a window can show the room and sector. `Text` is the
// console's line; `Finding` keeps its parts for a window that words it in a
// language of its own.
struct BuildWarning {
    std::string Text;
    int Room = -1;               // 0-based room of the built level, -1 when none
    int SectorX = 0, SectorZ = 0; // 1-based editor column and row, 0 when none
    SourcedFinding Finding;
};

// The build's warnings among the findings: every warning, named with the
// input it comes from, and the base level's own faults as "base level: ...",
// as the build carries them over without making them.
std::vector<BuildWarning> InputWarnings(const LevelImage& image,
                                        const std::vector<LevelFault>& findings,
                                        const BuildSources& sources);

// The number of room records a mesh file holds (0 when it cannot tell).
std::size_t MeshFileRoomCount(const std::string& path);

// The message of a build stopped by its faults: what was not written, then
// the faults, the first twenty of them.
std::string FaultReport(const std::string& outputPath, const std::vector<std::string>& faults);
