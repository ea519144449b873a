#pragma once

// The build without a window, for designers' scripts:
//
//     vorandel --build PROJECT.vdl [--base FILE] [--out FILE] [--items FILE] [--mesh FILE]
//                              [--navigation]
//
// loads the project, takes the base level, output, items and mesh paths stored
// in it (each option replaces one; --navigation builds real navigation data
// whatever the project chose), runs the whole build, prints its progress
// and every message to standard output, and leaves the project file as it
// was. Exit status 0 when the level was written, non-zero otherwise.

#include <iosfwd>
#include <string>

struct Editor;

// True when the command line asks for a headless build (first argument
// "--build"); the editor's own integer argument never does.
bool IsHeadlessBuild(int argc, char** argv);

// The folder of the running program, ending in a separator: where the
// editor's data files are.
std::string ProgramDirectory();

// Runs the headless build; floor.dat is taken from the program's directory.
int RunHeadlessBuild(int argc, char** argv);

// The same with the program directory (ending in a separator) and the output
// stream given, for the tests.
int RunHeadlessBuild(int argc, char** argv, const std::string& programDir, std::ostream& out);

// Loads the project for a command without a window (its header fills the
// console's build texts) and forgets its path, so nothing writes the project
// file back. Prints why and returns false when there is no project to use.
bool LoadConsoleProject(Editor& editor, const std::string& projectPath, std::ostream& out);
