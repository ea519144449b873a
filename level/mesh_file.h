#pragma once

// The mesh file (MSH): room geometry with lights and textures, read only.

#include "level_image.h"

#include <cstdint>
#include <string>

// 0 merged; 1 not a mesh file; 2 made for another level version.
uint8_t LoadMeshFile(LevelImage& image, const std::string& path);

// The level version a mesh file was made for (the first byte after its
// signature); -1 when the file is too short to say or cannot be read.
int MeshFileLevelVersion(const std::string& path);

// "PATH: made for level version 1 (TR1), the level is version 3 (TR2)".
std::string MeshVersionText(const std::string& shownPath, int fileVersion, int32_t levelVersion);
