#pragma once

// What a level is built from: the six texts of the build files dialog, which
// the project file keeps in its header and the headless build takes from its
// command line.

#include "../../level/file_io.h"

#include <string>
#include <vector>

struct Project;
class WindowServices;

struct BuildInputs {
    std::string Description;
    std::string Comment;
    std::string BaseLevel;
    std::string Output;
    std::string Items;
    std::string Mesh;
    // Real navigation boxes, overlaps and zones instead of one box per floor
    // height of each room.
    bool Navigation = false;
};

// The window services address the dialog's texts by field number: 1 to 6 in
// the order above (Edit1 to Edit6 of the dialog).
enum BuildField : int {
    FieldDescription = 1,
    FieldComment,
    FieldBaseLevel,
    FieldOutput,
    FieldItems,
    FieldMesh,
};

// The text of a field number; null outside 1..6.
std::string BuildInputs::*BuildFieldText(int field);

// All six texts and the navigation choice from the dialog, and into it.
BuildInputs ReadBuildInputs(WindowServices& ui);
void ShowBuildInputs(WindowServices& ui, const BuildInputs& inputs);

// The project header's copies of the texts.
BuildInputs ProjectBuildInputs(const Project& project);
void StoreBuildInputs(Project& project, const BuildInputs& inputs);
