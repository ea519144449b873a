#pragma once

// Reading and writing game level files of all four versions.

#include "level_image.h"

#include <cstdint>
#include <string>

// 0 read; 1 no file at path; 2 not a known version word (the image is then all
// zeros). Raises IoError, naming the file, on a short or failed read and for a
// count the format cannot hold (more than 255 rooms, ...). Every table is
// sized to its count; the bytes after the last block are kept in Trailing.
uint8_t LoadLevel(LevelImage& image, const std::string& path);

// LoadLevel for a command that looks at everything but the texture pages
// (saving the items): the pages, often half the file, are never read, and
// the image's Tiles8 and Tiles16 are empty though TileCount says how many
// the file holds. Such an image is for reading, never for writing a level.
uint8_t LoadLevelWithoutTexturePages(LevelImage& image, const std::string& path);

// 0 written; 2 the image's VersionWord is unknown (no file is created or
// changed). The layout follows VersionWord and, for TR1, the output name
// (".TUB"/".tub" puts the palette in the TUB place). Raises IoError on a
// failed write; the target is then left as it was.
uint8_t SaveLevel(LevelImage& image, const std::string& path);

// SaveLevel in the layout the image was read in, whatever the name says: a
// TR1 Gold level named .phd stays a TR1 Gold level.
uint8_t SaveLevelAsRead(LevelImage& image, const std::string& path);
