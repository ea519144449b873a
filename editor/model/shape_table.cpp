#include "project.h"

namespace {
constexpr ShapeEntry Shape(uint8_t steps, int32_t c0, int32_t c1, int32_t c2, int32_t c3,
                           uint16_t slopeId) {
    // The last four corners repeat the first four in the order 4th, 1st, 2nd, 3rd.
    return ShapeEntry{steps, {c0, c1, c2, c3, c3, c0, c1, c2}, slopeId, {0, 0}};
}
} // namespace

const ShapeTableRecord ShapeTable = {
    16,
    {
        Shape(4, 1024, 1024, 1024, 1024, 0),
        Shape(3, 768, 768, 768, 768, 0),
        Shape(2, 512, 512, 512, 512, 0),
        Shape(1, 256, 256, 256, 256, 0),
        Shape(2, 512, 512, 0, 0, 1),
        Shape(4, 1024, 1024, 512, 512, 1),
        Shape(4, 512, 512, 1024, 1024, 2),
        Shape(2, 0, 0, 512, 512, 2),
        Shape(4, 1024, 1024, 0, 0, 3),
        Shape(4, 0, 0, 1024, 1024, 4),
        Shape(2, 0, 512, 512, 0, 5),
        Shape(4, 512, 1024, 1024, 512, 5),
        Shape(4, 1024, 512, 512, 1024, 6),
        Shape(2, 512, 0, 0, 512, 6),
        Shape(4, 0, 1024, 1024, 0, 7),
        Shape(4, 1024, 0, 0, 1024, 8),
    },
};

// [floor slope id][ceiling slope id]: the position of the sector's slope
// entries in the prepared floor data (floor.dat). Two words for each floor
// slope (1..15), two for each ceiling slope (17..31), four for each pair
// (33..285); 0 means no floor data.
const uint16_t FloorDataIndexGrid[9][9] = {
    {0, 17, 19, 21, 23, 25, 27, 29, 31},          {1, 33, 37, 41, 45, 49, 53, 57, 61},
    {3, 65, 69, 73, 77, 81, 85, 89, 93},          {5, 97, 101, 105, 109, 113, 117, 121, 125},
    {7, 129, 133, 137, 141, 145, 149, 153, 157},  {9, 161, 165, 169, 173, 177, 181, 185, 189},
    {11, 193, 197, 201, 205, 209, 213, 217, 221}, {13, 225, 229, 233, 237, 241, 245, 249, 253},
    {15, 257, 261, 265, 269, 273, 277, 281, 285}};
