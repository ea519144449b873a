#pragma once

// The File menu's project commands from the point where the file name is
// known (the windows show the file dialogs).

#include "editor_state.h"

#include <string>

// Opens the project at path; on failure the previous ProjectPath is restored
// and "Error Opening the file!" shown.
void OpenProjectPath(Editor& editor, const std::string& path);

// Opens recent-files entry n (1-based); " File not Found! " when the file is
// gone, and the entry stays in the list.
void OpenRecentEntry(Editor& editor, int n);

// Save as after the dialog: saves to path and shows it in the caption.
// Returns what it wrote, in the editor's words: "Zapisano projekt: PATH", or
// "Zapisano projekt i plik obiektów: PATH, ITEMS" when the items were saved too.
std::string SaveProjectTo(Editor& editor, const std::string& path);
