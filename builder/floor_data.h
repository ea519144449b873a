#pragma once

// The floor data of a built level: the prepared slope lists of floor.dat, then
// the portal entries of the sectors linked to a room beside them.

#include "../editor/model/project.h"
#include "../level/level_image.h"

#include <string>

// Replaces the level's floor data with the words of the file at path. Raises
// IoError when the file cannot be read or holds more words than the level's
// floor data table.
void ReadFloorDataFile(LevelImage& image, const std::string& path);

// For every sector the editor linked to a room beside it (LinkKind 2), moves
// its floor data to the end, followed by a portal entry to that room; then
// closes the floor data with a zero word and records the word count in word 0.
// Raises IoError naming the room when the table would overflow or a sector's
// list has no end.
void AppendSidePortals(LevelImage& image, const Project& project);
