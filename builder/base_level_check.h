#pragma once

// The base level checked before a build starts from it. The build replaces
// its rooms, floor data, items, cameras and navigation, and carries the rest
// over untouched (build_check.h): a fault there would be written into the
// new level, which the game, and the kit's own check, then refuse. Its
// warnings stay the build's warnings.

#include "../editor/model/sourced_finding.h"
#include "../level/level_image.h"

#include <string>
#include <vector>

// The base level's faults in the tables the build carries over.
std::vector<SourcedFinding> CarriedBaseLevelFaults(const LevelImage& base);

// The console's message refusing the build: "Base level has faults: PATH",
// then the faults, the first twenty of them.
std::string BaseLevelFaultReport(const std::string& path, const std::vector<SourcedFinding>& faults);
