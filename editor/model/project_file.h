#pragma once

// The project file (magic "Quillan Vdl file", versions 1 to 3; always written
// as 3) and the recent-files list kept in config.cnf.

#include "editor_state.h"
#include "project.h"

#include "../../level/io_error.h"

#include <string>

// Raised by SaveProject when the project file was written but config.cnf could
// not be: the project is safely on disk under ProjectPath, and the File menu
// already shows the list as it stands in memory.
struct RecentFilesNotSaved : IoError {
    using IoError::IoError;
};

// Writes the Project to editor.state.ProjectPath, then moves the path to the
// front of the recent-files list, writes config.cnf and refreshes the File
// menu. The file is written whole or not at all; IoError on failure, with the
// recent-files list untouched (RecentFilesNotSaved when only config.cnf
// failed).
void SaveProject(Editor& editor);

// Reads editor.state.ProjectPath. False for a wrong magic or a file whose
// counts exceed the Project's capacities; IoError for a file that cannot be
// read or ends early. In every failure the open project, its rooms and
// ProjectPath stay exactly as they were.
bool LoadProject(Editor& editor);

// Fills state.RecentFiles from config.cnf, one entry per line (blank lines
// too): the file where the list is written when it exists, else the program
// directory's; a missing file leaves the list empty. The second form takes the
// program directory's writability as given.
void LoadRecentFiles(EditorState& state);
void LoadRecentFiles(EditorState& state, bool programDirWritable);

// Where config.cnf is written: the program directory, or the user's
// configuration directory when the program directory cannot be written.
std::string ConfigFilePath(const EditorState& state);
std::string ConfigFilePath(const EditorState& state, bool programDirWritable);
