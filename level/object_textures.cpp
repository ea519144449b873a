/*
 * Decodes a level's texture pages and object texture records into 32-bit ARGB pictures and cuts
 * single textures out of them. ReadBaseTextures gathers pages and records into a BaseTextures, and
 * CutObjectTexture then works from that alone, without the level image. The level version decides
 * whether pages come from 16-bit texels or from palette indices. An empty picture is how the
 * decoding and cutting functions report that there is nothing to show. LoadBaseLevel opens the
 * file and words its failures in Polish, with the caller's clause on what the user will miss.
 */
#include "object_textures.h"

#include "io_error.h"
#include "level_io.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <memory>

namespace {

// Assembled byte by byte, low byte first, so it needs no alignment and does not depend on the
// host: 0x34, 0x12 give 0x1234.
uint16_t Word(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Repeats the top bits in the low ones so the full range is reached: 31 gives 248 | 7 = 255, and 0
// stays 0.
uint8_t Scale5(unsigned value) {
    return static_cast<uint8_t>((value << 3) | (value >> 2));
}

// Whether the texel centre (u, v) lies in the triangle, counting texels whose
// centre is within half a texel outside an edge: the corners sit on the edges
// of the texels they name, and those texels belong to the texture.
bool InsideTriangle(const TextureCorner* t, float u, float v) {
    // Twice the signed area. Its sign tells which way the corners run, so mirrored textures pass
    // the same edge test.
    const float area = (t[1].U - t[0].U) * (t[2].V - t[0].V) - (t[1].V - t[0].V) * (t[2].U - t[0].U);
    const float sign = area < 0 ? -1.0f : 1.0f;
    for (int e = 0; e < 3; ++e) {
        const TextureCorner& a = t[e];
        const TextureCorner& b = t[(e + 1) % 3];
        const float length = std::hypot(b.U - a.U, b.V - a.V);
        // Two equal corners form no edge, and dividing by their distance would be a division by
        // zero.
        if (length == 0)
            continue;
        // Dividing by the length makes this a distance in texels. For an edge from (0, 0) to (8,
        // 0) it equals v, so with a positive area v = -0.4 is kept and -0.6 is rejected.
        const float side = ((b.U - a.U) * (v - a.V) - (b.V - a.V) * (u - a.U)) / length;
        if (sign * side < -0.5f)
            return false;
    }
    return true;
}

} // namespace

ObjectTextureRecord DecodeObjectTexture(const uint8_t* bytes) {
    ObjectTextureRecord record;
    record.Attribute = Word(bytes);
    // The top bit is not part of the page number: 0x8003 means page 3.
    record.Page = Word(bytes + 2) & 0x7FFF;
    bool fourthIsZero = true;
    // Example: bytes 1, 10 read as 0x0A01 = 2561, which is 10.0039, just inside texel 10. A fourth
    // corner of four zero bytes marks a triangle.
    for (int c = 0; c < 4; ++c) {
        const uint8_t* corner = bytes + 4 + 4 * c;
        // Coordinate byte first, pixel byte second: a little-endian 8.8 value.
        record.Corners[c].U = static_cast<float>(Word(corner)) / 256.0f;
        record.Corners[c].V = static_cast<float>(Word(corner + 2)) / 256.0f;
        if (c == 3)
            fourthIsZero = corner[0] == 0 && corner[1] == 0 && corner[2] == 0 && corner[3] == 0;
    }
    record.Triangle = fourthIsZero;
    return record;
}

// The single alpha bit becomes 0 or 255: 0xFC00 gives 0xFFFF0000, opaque red, and 0x7C00 the same
// red with alpha 0.
uint32_t Argb1555ToArgb32(uint16_t texel) {
    const uint32_t alpha = (texel & 0x8000) ? 0xFFu : 0u;
    return (alpha << 24) | (uint32_t{Scale5((texel >> 10) & 0x1F)} << 16) |
           (uint32_t{Scale5((texel >> 5) & 0x1F)} << 8) | Scale5(texel & 0x1F);
}

ArgbPicture DecodeTexturePage(const LevelImage& image, int page) {
    constexpr std::size_t texels = TexturePageSide * TexturePageSide;
    ArgbPicture picture;
    if (page < 0)
        return picture;
    const std::size_t first = static_cast<std::size_t>(page) * texels;
    if (UsesTr2Form(image.LevelVersion)) {
        // `first` counts texels and Tiles16 bytes, two to a texel. A page that is only partly
        // there is refused.
        if ((first + texels) * 2 > image.Tiles16.size())
            return picture;
        picture.Pixels.resize(texels);
        const uint8_t* source = image.Tiles16.data() + first * 2;
        for (std::size_t i = 0; i < texels; ++i)
            picture.Pixels[i] = Argb1555ToArgb32(Word(source + 2 * i));
    } else {
        if (first + texels > image.Tiles8.size())
            return picture;
        uint32_t colours[256];
        // This makes entry 0 opaque like the others, so it must run before that entry is cleared
        // below.
        for (int i = 0; i < 256; ++i) {
            const uint8_t* rgb = image.Palette8 + 3 * i;
            colours[i] = 0xFF000000u | (uint32_t{ScalePalette6(rgb[0])} << 16) |
                         (uint32_t{ScalePalette6(rgb[1])} << 8) | ScalePalette6(rgb[2]);
        }
        // Index 0 is where the game's colour-keyed textures are see-through.
        colours[0] = 0;
        picture.Pixels.resize(texels);
        const uint8_t* source = image.Tiles8.data() + first;
        for (std::size_t i = 0; i < texels; ++i)
            picture.Pixels[i] = colours[source[i]];
    }
    picture.Width = TexturePageSide;
    picture.Height = TexturePageSide;
    return picture;
}

BaseTextures ReadBaseTextures(const LevelImage& image) {
    BaseTextures textures;
    textures.LevelVersion = image.LevelVersion;
    const int pages = std::max(0, image.TileCount);
    for (int p = 0; p < pages; ++p) {
        ArgbPicture page = DecodeTexturePage(image, p);
        // Stops instead of skipping, because records find a page by its position in Pages and a
        // gap would shift the later ones.
        if (page.Pixels.empty())
            break;
        textures.Pages.push_back(std::move(page));
    }
    const std::size_t count = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, image.ObjectTextureCount)),
        std::size(image.ObjectTextures));
    textures.Textures.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        textures.Textures.push_back(DecodeObjectTexture(image.ObjectTextures[i].Bytes));
    return textures;
}

ArgbPicture CutObjectTexture(const BaseTextures& textures, int index) {
    ArgbPicture cut;
    if (index < 0 || index >= static_cast<int>(textures.Textures.size()))
        return cut;
    const ObjectTextureRecord& record = textures.Textures[index];
    if (record.Page >= textures.Pages.size())
        return cut;
    const ArgbPicture& page = textures.Pages[record.Page];
    // A triangle's fourth corner is all zeros; counting it would stretch the cut to the page's top
    // left.
    const int corners = record.Triangle ? 3 : 4;
    float minU = 256, minV = 256, maxU = 0, maxV = 0;
    for (int c = 0; c < corners; ++c) {
        minU = std::min(minU, record.Corners[c].U);
        minV = std::min(minV, record.Corners[c].V);
        maxU = std::max(maxU, record.Corners[c].U);
        maxV = std::max(maxV, record.Corners[c].V);
    }
    // Corners lie on texel edges (pixel + 1/256 or pixel + 255/256): the
    // texels covered run from the floor of the least to the floor of the most.
    const int x0 = std::clamp(static_cast<int>(std::floor(minU)), 0, TexturePageSide - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(minV)), 0, TexturePageSide - 1);
    // The lower limit x0 keeps the width at 1 or more. Corners at 16 + 1/256 and 31 + 255/256 give
    // 16 to 31, a width of 16.
    const int x1 = std::clamp(static_cast<int>(std::floor(maxU)), x0, TexturePageSide - 1);
    const int y1 = std::clamp(static_cast<int>(std::floor(maxV)), y0, TexturePageSide - 1);
    cut.Width = x1 - x0 + 1;
    cut.Height = y1 - y0 + 1;
    cut.Pixels.resize(static_cast<std::size_t>(cut.Width) * cut.Height);
    const TextureCorner* t = record.Corners.data();
    for (int y = 0; y < cut.Height; ++y) {
        for (int x = 0; x < cut.Width; ++x) {
            uint32_t texel = page.Pixels[static_cast<std::size_t>(y0 + y) * TexturePageSide + x0 + x];
            // The corners are in page coordinates, so the test uses the texel's centre on the
            // page, not in the cut. Texels outside become fully transparent.
            if (record.Triangle && !InsideTriangle(t, x0 + x + 0.5f, y0 + y + 0.5f))
                texel = 0;
            cut.Pixels[static_cast<std::size_t>(y) * cut.Width + x] = texel;
        }
    }
    return cut;
}

std::unique_ptr<LevelImage> LoadBaseLevel(const std::string& path, const std::string& consequence,
                                          std::string& error) {
    // The return below goes by whether `error` is empty, so text left from an earlier call would
    // turn a good load into a failure.
    error.clear();
    // A path of only spaces and tabs counts as no base level and gets its own message.
    if (path.find_first_not_of(" \t") == std::string::npos) {
        error = "Brak poziomu bazowego: projekt nie wskazuje żadnego, więc " + consequence;
        return nullptr;
    }
    std::unique_ptr<LevelImage> image = NewLevelImage();
    // Exceptions derived from std::exception become error text; others pass through to the caller.
    try {
        const uint8_t result = LoadLevel(*image, path);
        if (result == 1)
            error = "Nie znaleziono poziomu bazowego " + path + "; " + consequence;
        else if (result == 2)
            error = "Plik " + path + " nie jest poziomem TR1, TR1 Gold, TR2 ani TR3; " + consequence;
    } catch (const std::exception& e) {
        error = "Nie można odczytać poziomu bazowego " + path + " (" + e.what() + "); " + consequence;
    }
    // A failed load gives null and the image is freed here, so a caller gets either an image or an
    // error, not both.
    return error.empty() ? std::move(image) : nullptr;
}

BaseTextures LoadBaseTextures(const std::string& path, std::string& error) {
    // The Polish clause says that textures show only as numbers.
    const auto image = LoadBaseLevel(path, "tekstury widać tylko jako numery", error);
    return image ? ReadBaseTextures(*image) : BaseTextures{};
}
