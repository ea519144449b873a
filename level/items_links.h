#pragma once

// The items file's sector links checked against its added floor data before
// anything uses them: a link is an offset into those words, and the merge
// adds it to the level's floor data count in 16 bits. An offset past the
// words would wrap round into the build's own lists or past the table; one
// inside another linked list would start the sector's list in the middle of
// an entry (a flat sector read as slanting, a trigger read as a portal).

#include "items_fit.h"

#include <cstdint>
#include <string>
#include <vector>

// Raises IoError ("Invalid items file PATH: link entry N (room R, sector S)
// ...") for the first link that points past the added words or into a list
// that another link starts earlier, not at a list start of its own. Links to
// a zero word lead to no floor data (older saves linked every sector of a
// level whose word 0 is 0 to that word) and are left to the merge.
void RefuseMisplacedLinks(const std::vector<uint16_t>& added, const std::vector<ItemsLink>& links,
                          int32_t levelVersion, const std::string& path);
