#pragma once

// The level build: from the Project and a base level of the game to a new
// level file. Runs through the window services only, so the editor's menu
// command, the headless build and the tests share it.

#include "../editor/model/editor_state.h"
#include "../editor/model/project.h"
#include "../level/file_io.h"
#include "../level/level_image.h"
#include "build_check.h"

#include <string>
#include <vector>

// The build files dialog, then the whole build: the base level's rooms are
// replaced by the project's, with new floor data, boxes and a start item, the
// items and mesh files merged, and the level written to the output path. Every
// failure ends in a message (and no output file); true when the level was
// written. The build's warnings go to `warnings` when given.
bool MakeLevel(Editor& editor, std::vector<BuildWarning>* warnings = nullptr);

// A file the build reads, with what the user calls it.
using BuildInput = NamedFile;

// The message refusing a build whose output would replace one of its inputs
// (by any spelling of the path), naming both; empty when there is none.
std::string OutputReplacesAnInput(const std::string& outputPath,
                                  const std::vector<BuildInput>& inputs);

// The steps of the build, exposed for the tests.

// Fills LevelRoom `roomNumber` - 1 from the project Room: position, heights,
// flags, light, sector grid, mesh and portals. Raises IoError naming the room
// when it does not fit the level's limits.
void PlaceRoom(LevelImage& image, const Room& room, int roomNumber);

// The room's portal views as the game's 32-byte portals of the LevelRoom
// (whose sector grid is already the room's).
void ConvertPortalViews(LevelRoom& levelRoom, const Room& room, int roomNumber);

// One item: the player, in the middle of the first inner sector of the
// current room, standing on that sector's floor (its slope included, so the
// level's floor data must be in place).
void PlaceStartItem(LevelImage& image, int currentRoom);
