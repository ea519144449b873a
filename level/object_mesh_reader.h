#pragma once

// Internal to the object models: one mesh of the mesh data read safely, and
// the small affine matrices that pose it.

#include "level_image.h"

#include <cstdint>
#include <string>
#include <vector>

struct ObjectModel;

struct MeshFace {
    uint16_t Vertices[4]{};
    int CornerCount = 3;
    uint16_t Word = 0; // texture or colour word
    bool Coloured = false;
};

struct RawMesh {
    std::vector<int16_t> Vertices; // x, y, z each
    std::vector<int16_t> Shades;   // one a vertex, or empty for a mesh with normals
    std::vector<MeshFace> Faces;
};

// The mesh at mesh pointer `pointerIndex`; false, with the reason, when the
// pointer or the mesh runs outside the data.
bool ReadMesh(const LevelImage& image, std::size_t pointerIndex, RawMesh& mesh, std::string& problem);

// Row-major 3 x 4: rotation in columns 0-2, translation in column 3.
struct Affine {
    float M[3][4]{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
};
Affine Multiply(const Affine& a, const Affine& b);
Affine Translation(float x, float y, float z);
// Ry(y) * Rx(x) * Rz(z), angles in radians.
Affine RotationYXZ(float x, float y, float z);

// Appends the mesh's faces, moved by `place`, to the model. Faces naming a
// vertex the mesh lacks are left out (and counted in `skipped`).
void AppendMesh(const LevelImage& image, const RawMesh& mesh, const Affine& place,
                ObjectModel& model, int& skipped);
