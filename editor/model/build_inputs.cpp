#include "build_inputs.h"

#include "editor_state.h"

std::string BuildInputs::*BuildFieldText(int field) {
    static constexpr std::string BuildInputs::*Texts[6] = {
        &BuildInputs::Description, &BuildInputs::Comment, &BuildInputs::BaseLevel,
        &BuildInputs::Output,      &BuildInputs::Items,   &BuildInputs::Mesh,
    };
    return field >= FieldDescription && field <= FieldMesh ? Texts[field - 1] : nullptr;
}

BuildInputs ReadBuildInputs(WindowServices& ui) {
    BuildInputs inputs;
    for (int field = FieldDescription; field <= FieldMesh; ++field)
        inputs.*BuildFieldText(field) = ui.BuildFilesText(field);
    return inputs;
}

void ShowBuildInputs(WindowServices& ui, const BuildInputs& inputs) {
    for (int field = FieldDescription; field <= FieldMesh; ++field)
        ui.SetBuildFilesText(field, inputs.*BuildFieldText(field));
}
