#pragma once

// The items and mesh files in memory: the file functions read or write the
// bytes whole and hand them to these, which the fuzz targets drive directly.
// `name` is the file's name, used only in error messages.

#include "level_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes SaveItems writes.
std::vector<uint8_t> AssembleItems(const LevelImage& image);

// The largest items file a level of `levelVersion` can take: a longer one is
// refused before it is read.
std::size_t LargestItemsFile(int32_t levelVersion);

// The mesh file's bytes that can matter to `image`: those of the room records
// of its rooms, each at the largest its 16-bit counts allow. Records behind
// them stay unread, so nothing after that many bytes is read.
std::size_t LargestUsefulMeshFile(const LevelImage& image);

// LoadItems on bytes: 0 merged, 2 not an items file (nothing changed). Raises
// IoError for a short or refused file, and then changes nothing either.
uint8_t MergeItems(LevelImage& image, const uint8_t* data, std::size_t size,
                   const std::string& name, std::vector<std::string>* skipped = nullptr,
                   bool* changed = nullptr);

// LoadMeshFile on bytes: 0 merged, 1 not a mesh file, 2 another level version.
// Raises IoError for a short or refused file, and then changes nothing.
uint8_t MergeMesh(LevelImage& image, const uint8_t* data, std::size_t size,
                  const std::string& name);
