#pragma once

// The mesh file (MSH): room geometry with lights and textures, read only.

#include "level_image.h"

#include <cstdint>
#include <string>

// 0 merged; 1 not a mesh file; 2 made for another level version.
uint8_t LoadMeshFile(LevelImage& image, const std::string& path);
