#pragma once

// The base level's textures as colours: its texture pages turned into 32-bit
// ARGB, and every object texture cut out of its page as a small picture. The
// editor shows them in its texture picker, beside its texture fields and on
// the faces of its 3D view.
//
// Object texture record (20 bytes, TR1 to TR3, all little-endian):
//
//     uint16 Attribute   0 opaque, 1 colour-keyed (see-through where the texel
//                        is transparent), 2 additive (TR3 water and glass)
//     uint16 Tile        texture page in the low 15 bits; the high bit marks
//                        a triangle only from TR4 on and is ignored here
//     4 corners          each: uint8 Xcoordinate, uint8 Xpixel,
//                              uint8 Ycoordinate, uint8 Ypixel
//
// A corner's position in its page is the 16-bit value Xpixel * 256 +
// Xcoordinate in 1/256 texel (Ypixel, Ycoordinate likewise): the pixel byte
// names the texel, the coordinate byte is 1 for the texel's near edge and 255
// for its far edge. A texture whose fourth corner is all zero is a triangle of
// its first three corners (the game maps a room triangle's three vertices on
// them); otherwise a room rectangle's four vertices take the four corners in
// order.
//
// Colours. TR1 pages are 8-bit indices into the 256-entry palette, whose
// components are 6-bit values (0..63) scaled here to 0..255; index 0 is the
// game's transparent colour. TR2 and TR3 also carry 16-bit pages in ARGB1555
// (bit 15 alpha, 5 bits each of red, green and blue), transparent where the
// alpha bit is 0; those are the ones used for them.

#include "level_image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int TexturePageSide = 256;

// One corner, in texels of its page (0..256, fractions allowed).
struct TextureCorner {
    float U = 0, V = 0;
};

struct ObjectTextureRecord {
    uint16_t Attribute = 0;
    uint16_t Page = 0;
    bool Triangle = false;
    std::array<TextureCorner, 4> Corners{};
};

// A decoded record: 20 bytes as laid out above.
ObjectTextureRecord DecodeObjectTexture(const uint8_t* bytes);

// 0xAARRGGBB texels, row by row.
struct ArgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

// The textures of one base level, decoded once and kept without the level.
struct BaseTextures {
    int32_t LevelVersion = LevelVersionNone;
    std::vector<ArgbPicture> Pages; // 256 x 256 each
    std::vector<ObjectTextureRecord> Textures;
};

// 6-bit palette component to 8 bits (63 gives 255).
inline uint8_t ScalePalette6(uint8_t value) {
    const unsigned v = value & 0x3F;
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// One ARGB1555 texel to 0xAARRGGBB: alpha 0 or 255, 5-bit components scaled.
uint32_t Argb1555ToArgb32(uint16_t texel);

// Page `page` of the image in colours: from Tiles16 for TR2 and TR3, from
// Tiles8 through Palette8 for TR1. An absent page gives an empty picture.
ArgbPicture DecodeTexturePage(const LevelImage& image, int page);

// Every page and object texture of a loaded level.
BaseTextures ReadBaseTextures(const LevelImage& image);

// The texture cut out of its page: the bounding box of its corners, with the
// texels outside a triangle made transparent. An index without a record, or a
// record on a page the level lacks, gives an empty picture.
ArgbPicture CutObjectTexture(const BaseTextures& textures, int index);

// Loads the base level at `path`; null when it cannot be had, with `error`
// naming the file, saying why and ending with `consequence` ("tekstury widać
// tylko jako numery").
std::unique_ptr<LevelImage> LoadBaseLevel(const std::string& path, const std::string& consequence,
                                          std::string& error);

// Loads the level at `path` and decodes its textures. On failure `error`
// names the file and says why, and the result is empty.
BaseTextures LoadBaseTextures(const std::string& path, std::string& error);
