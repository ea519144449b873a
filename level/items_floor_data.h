#pragma once

// Where a restore puts the added floor data of an items file, and what of the
// level's own added floor data it leaves out.
//
// A freshly built level has nothing above its boundary (word 0): the file's
// words go behind the level's, as they always did. A level that already
// holds the file's words above its boundary (its own items file restored
// into it, or the same file restored twice) keeps them where they are and
// its linked sectors point at them there: nothing is appended again. Lists
// above the boundary that sectors used before the restore and none uses
// after it are dropped. A level whose word 0 marks no boundary (the games'
// own levels of TR1 and TR2 hold anything there; no sector reads word 0, see
// ../shared/notes/floor-data.md) is marked where the file's words went, so
// that saving it again gives back the file and restoring it again adds
// nothing.

#include "items_fit.h"
#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AddedFloorDataPlace {
    bool Append = true;     // the file's words go behind the level's kept words
    std::size_t Found = 0;  // where the level holds them already (Append false)
    // Runs [first, second) of the level's words dropped, in order, all above
    // the boundary.
    std::vector<std::pair<std::size_t, std::size_t>> Dropped;
    std::size_t DroppedWords = 0;
    bool MarkBoundary = false; // word 0 becomes the start of the appended words
};

// Decides the place of fit.Added in the image before anything of the image
// changes. Raises IoError naming `path` when the floor data would pass the
// words sectors can point to.
AddedFloorDataPlace PlaceAddedFloorData(const LevelImage& image, const ItemsFit& fit,
                                        const std::string& path);

// Puts fit.Added where `place` says, drops its runs and points every sector
// at its list's new place; the linked sectors at the file's lists.
void ApplyAddedFloorData(LevelImage& image, const ItemsFit& fit, const AddedFloorDataPlace& place);
