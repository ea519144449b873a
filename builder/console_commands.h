#pragma once

// The editor's command lines that need no window, besides the headless build:
//
//     vorandel --check LEVEL...    checks level files, prints every fault
//     vorandel --help | -h         prints the usage
//
// Both run before any window exists, so they work without a display.

#include <iosfwd>

// The usage of all of the editor's command lines.
extern const char* const EditorUsage;

// True when the command line is one of these, or starts with an option the
// editor does not know (which prints the usage and fails): all but the
// editor's own integer argument and the other headless commands.
bool IsConsoleCommand(int argc, char** argv);

// Runs it. --help: the usage, 0. --check: one line per fault and warning and
// a summary line per file; 0 when no file has a fault, 1 otherwise, 2 for a
// bad command line. An unknown option: the usage, 2.
int RunConsoleCommand(int argc, char** argv, std::ostream& out);
