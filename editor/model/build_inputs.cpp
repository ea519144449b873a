/*
 * Carries the six build texts and the navigation choice between the build files dialog, a
 * BuildInputs value and the project header. The dialog side walks the field numbers through
 * BuildFieldText, while the project side names each field. Reading the dialog changes no project;
 * only StoreBuildInputs writes one.
 */
#include "build_inputs.h"

#include "editor_state.h"
#include "project.h"
#include "windows1250.h"

std::string BuildInputs::*BuildFieldText(int field) {
    // In the order of BuildField, since the field number is the index: FieldItems is 5 and takes
    // Texts[4].
    static constexpr std::string BuildInputs::*Texts[6] = {
        &BuildInputs::Description, &BuildInputs::Comment, &BuildInputs::BaseLevel,
        &BuildInputs::Output,      &BuildInputs::Items,   &BuildInputs::Mesh,
    };
    return field >= FieldDescription && field <= FieldMesh ? Texts[field - 1] : nullptr;
}

BuildInputs ReadBuildInputs(WindowServices& ui) {
    BuildInputs inputs;
    // These bounds are the ones BuildFieldText accepts, so the member pointer is not null here.
    for (int field = FieldDescription; field <= FieldMesh; ++field)
        inputs.*BuildFieldText(field) = ui.BuildFilesText(field);
    inputs.Navigation = ui.BuildNavigationChecked();
    return inputs;
}

void ShowBuildInputs(WindowServices& ui, const BuildInputs& inputs) {
    for (int field = FieldDescription; field <= FieldMesh; ++field)
        ui.SetBuildFilesText(field, inputs.*BuildFieldText(field));
    ui.SetBuildNavigationChecked(inputs.Navigation);
}

BuildInputs ProjectBuildInputs(const Project& project) {
    // Filled by position: the order must follow the members of BuildInputs, as two swapped texts
    // would still compile.
    return BuildInputs{ProjectText(project.Description),   ProjectText(project.Comment),
                       ProjectText(project.BaseLevelPath), ProjectText(project.OutputPath),
                       ProjectText(project.ItemsPath),     ProjectText(project.MeshPath),
                       project.Navigation != 0};
}

void StoreBuildInputs(Project& project, const BuildInputs& inputs) {
    SetProjectText(project.Description, inputs.Description);
    SetProjectText(project.Comment, inputs.Comment);
    SetProjectText(project.BaseLevelPath, inputs.BaseLevel);
    SetProjectText(project.OutputPath, inputs.Output);
    SetProjectText(project.ItemsPath, inputs.Items);
    SetProjectText(project.MeshPath, inputs.Mesh);
    project.Navigation = inputs.Navigation ? 1 : 0;
}
