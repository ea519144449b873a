#include "build_files_choice.h"

#include "build_inputs.h"
#include "project.h"
#include "undo_history.h"
#include "windows1250.h"

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text fits the project's field of that capacity, in its code page.
template <std::size_t N> bool Fits(const ShortString<N>&, const std::string& text) {
    return FirstCharacterOutsideWindows1250(text).empty() && Utf8ToWindows1250(text).size() <= N;
}

} // namespace

void TakeBaseLevelChoice(Editor& editor) {
    Project& project = editor.project;
    const std::string named = Trimmed(editor.ui.BuildFilesText(FieldBaseLevel));
    // Blanks around the stored path are the project's own: no change.
    if (named == Trimmed(ProjectText(project.BaseLevelPath)) || !Fits(project.BaseLevelPath, named))
        return;
    PendingStep pending = BeginStep(project, "zmiana levelu bazowego", {});
    SetProjectText(project.BaseLevelPath, named);
    CommitStep(editor.state.History, project, std::move(pending));
}

void TakeItemsFileChoice(Editor& editor) {
    Project& project = editor.project;
    EditorState& state = editor.state;
    const std::string named = Trimmed(editor.ui.BuildFilesText(FieldItems));
    const std::string kept =
        state.ItemsPath.empty() ? ProjectText(project.ItemsPath) : state.ItemsPath;
    if (named.empty() || named == kept || (!kept.empty() && SameFile(named, kept)) ||
        !Fits(project.ItemsPath, named))
        return;
    if (FileExists(named))
        return;
    PendingStep pending = BeginStep(project, state.Items, "zmiana pliku obiektów", {});
    SetProjectText(project.ItemsPath, named);
    // Nothing is in that file yet: the document as it stands goes there.
    state.ItemsPath = named;
    state.ItemsAsSaved = ItemsDocument{};
    CommitStep(state.History, project, std::move(pending), 0, &state.Items);
}
