#pragma once

// The pictures among the editor's data files, drawn from the program's own
// tables: paleta.bmp (the editor palette, every colour an 8 x 8 swatch) and
// the room editor's tile strips shapes1.bmp and shapes2.bmp (see
// make_shapes.cpp). The tools write them at build time; the editor compares
// the files it finds with them at start.

#include <cstdint>
#include <string>
#include <vector>

// The BMP bytes of "paleta.bmp", "shapes1.bmp" or "shapes2.bmp"; empty for
// any other name.
std::vector<uint8_t> EditorPictureBytes(const std::string& name);
