#pragma once

// The item tool's run: save the items of a level into an items file, or
// restore them from one into the level file in place.

#include <iosfwd>

// Exit status of a run: 0 done, 1 any failing stop (its message printed).
constexpr int ItemToolDone = 0;
constexpr int ItemToolFailed = 1;

// Runs with the program's arguments (argv[0] is the program) and writes every
// message to `out`. I/O errors of the level files library propagate.
int RunItemTool(int argc, const char* const* argv, std::ostream& out);
