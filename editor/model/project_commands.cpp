/*
 * Opens and saves projects through editor.state.ProjectPath, the field that LoadProject and
 * SaveProject read instead of taking a path. Each command therefore sets it before the call and
 * restores the old value on failure, except when only the recent-files list could not be written.
 */
#include "project_commands.h"

#include "items_project.h"
#include "project_file.h"

void OpenProjectPath(Editor& editor, const std::string& path) {
    const std::string previous = editor.state.ProjectPath;
    editor.state.ProjectPath = path;
    bool loaded = false;
    try {
        loaded = LoadProject(editor);
    } catch (...) {
        // The open project stays, so does the path it came from.
        editor.state.ProjectPath = previous;
        throw;
    }
    if (!loaded) {
        editor.state.ProjectPath = previous;
        editor.ui.ShowMessage("Error Opening the file!");
        editor.ui.SetProgress(0);
        return;
    }
    // Runs outside the try block: the new project is already in place, so an exception here leaves
    // ProjectPath naming it.
    OpenItemsDocument(editor);
}

void OpenRecentEntry(Editor& editor, int n) {
    const auto& list = editor.state.RecentFiles;
    // With three entries, n = 3 reads list[2], while 0 and 4 return without a message.
    if (n < 1 || n > static_cast<int>(list.size()))
        return;
    const std::string path = list[static_cast<std::size_t>(n - 1)];
    if (!editor.ui.FileExists(path)) {
        editor.ui.ShowMessage(" File not Found! ");
        editor.ui.SetProgress(0);
        return;
    }
    OpenProjectPath(editor, path);
}

std::string SaveProjectTo(Editor& editor, const std::string& path) {
    const std::string previous = editor.state.ProjectPath;
    editor.state.ProjectPath = path;
    bool itemsWritten = false;
    try {
        // The items go first; if this throws, SaveProject is not reached.
        itemsWritten = SaveItemsDocument(editor, path);
        SaveProject(editor);
    } catch (const RecentFilesNotSaved&) {
        // The project did reach the file; only config.cnf failed.
        editor.ui.SetCaption("Quillan's Vorandel - " + path);
        throw;
    } catch (...) {
        // Nothing was written there: keep naming the file the project came from.
        editor.state.ProjectPath = previous;
        throw;
    }
    editor.ui.SetCaption("Quillan's Vorandel - " + path);
    return itemsWritten ? "Zapisano projekt i plik obiektów: " + path + ", " + editor.state.ItemsPath
                        : "Zapisano projekt: " + path;
}
