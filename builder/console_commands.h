#pragma once

// The editor's command lines that need no window, besides the headless build:
//
//     vorandel --check LEVEL...    checks level files, prints every fault
//     vorandel --help | -h         prints the usage
//
// Both run before any window exists, so they work without a display. Their
// usage and options are the command table's (command_table.h).

#include "command_table.h"

#include <iosfwd>

// True when the command line is one of these, or starts with an option the
// editor does not know (which prints the usage and fails): all but the
// editor's own integer argument and the other headless commands.
bool IsConsoleCommand(int argc, char** argv);

// Runs it. --help: the usage, 0. --check: one line per fault and warning and
// a summary line per file; 0 when no file has a fault, 1 otherwise, 2 for a
// bad command line. An unknown option: the usage, 2.
int RunConsoleCommand(int argc, char** argv, std::ostream& out);

// Runs a command that needs no Qt (command.NeedsQt is false), printing to
// standard output: the headless build or one of these.
int RunCommandWithoutQt(const CommandSpec& command, int argc, char** argv);
