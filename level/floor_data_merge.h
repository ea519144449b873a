#pragma once

// The floor data a restore links a sector to. A sector's list in an items
// file repeats the portals and slants the sector had when the file was saved;
// after the rooms were rebuilt with another shape they are stale, and the
// game would walk on the old floor while drawing the new one. So a linked
// sector's list becomes the geometry its level has now (portals, slants, TR3
// splits) followed by the file's other functions (triggers, kill, climb,
// monkey swing, ...). Where the geometry did not change, the link stays as it
// was and the level's bytes are those of a plain restore.

#include "items_fit.h"
#include "level_image.h"

#include <string>

// Rewrites fit's links (and appends the merged lists to fit.Added) against the
// image before the items are applied to it. Raises IoError naming `path` when
// the merged lists would pass the words sectors can point to.
void MergeFreshGeometry(const LevelImage& image, ItemsFit& fit, const std::string& path);
