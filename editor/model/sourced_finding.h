#pragma once

// A finding of the level checker in a build, and the input the build blames
// for it, so that each program can word it in its own language.

#include "../../level/level_check.h"

#include <string>

enum class FindingSource { Project, BaseLevel, ItemsFile, MeshFile };

struct SourcedFinding {
    FindingSource Source = FindingSource::Project;
    // The items or mesh file; empty for the others and for the editor's
    // items while they are in no file.
    std::string Path;
    LevelFault Finding;
};
