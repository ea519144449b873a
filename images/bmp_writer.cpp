/*
 * Turns an indexed image into a complete BMP in memory, then hands the bytes to the file layer in
 * one call. Sizes and offsets are computed first because the headers state them before any pixel
 * is written.
 */
#include "bmp_writer.h"

#include "../level/file_io.h"
#include "zolgraph.h"

#include <utility>

void SaveBmp8(const std::string& path, const IndexedImage& image, const uint8_t palette[768]) {
    // CreateImage can mark an image valid with a zero side, so the marker alone does not prove
    // there are pixels.
    if (!ImageIsValid(image) || image.Width == 0 || image.Height == 0)
        throw IoError(path + ": no picture to save");
    WriteFileAtomically(path, Bmp8Bytes(image, palette));
}

std::vector<uint8_t> Bmp8Bytes(const IndexedImage& image, const uint8_t palette[768]) {
    if (palette == nullptr)
        palette = image.Palette;

    // Rounds up to a multiple of 4: width 37 gives 40, so 3 padding bytes; width 16 stays 16.
    const uint32_t stride = (image.Width + 3) & ~3u;
    const uint32_t pixelBytes = stride * image.Height;
    const uint32_t headerBytes = 14 + 40 + 256 * 4;

    ByteWriter w;
    w.Bytes.reserve(headerBytes + pixelBytes);
    WriteBytes(w, "BM", 2);
    WriteValue<uint32_t>(w, headerBytes + pixelBytes);
    WriteValue<uint32_t>(w, 0); // two reserved words
    WriteValue<uint32_t>(w, headerBytes);

    WriteValue<uint32_t>(w, 40);
    WriteValue<int32_t>(w, static_cast<int32_t>(image.Width));
    WriteValue<int32_t>(w, static_cast<int32_t>(image.Height)); // positive: bottom row first
    WriteValue<uint16_t>(w, 1);                                 // planes
    WriteValue<uint16_t>(w, 8);                                 // bits per pixel
    WriteValue<uint32_t>(w, 0);                                 // uncompressed
    WriteValue<uint32_t>(w, pixelBytes);
    WriteValue<int32_t>(w, 2835); // 72 dpi, both ways
    WriteValue<int32_t>(w, 2835);
    WriteValue<uint32_t>(w, 256); // colours used
    WriteValue<uint32_t>(w, 0);   // all colours important

    // All 256 entries are written even without a palette, since the pixel offset above counts
    // them.
    for (int i = 0; i < 256; ++i) {
        uint8_t entry[4] = {0, 0, 0, 0};
        // Masking to 6 bits keeps the product within a byte: 63 becomes 252, which LoadBmp8
        // divides back to 63.
        if (palette != nullptr) {
            // The palette keeps 6-bit components; the file wants 8-bit ones.
            entry[0] = static_cast<uint8_t>((palette[i * 3 + 2] & 63) * 4);
            entry[1] = static_cast<uint8_t>((palette[i * 3 + 1] & 63) * 4);
            entry[2] = static_cast<uint8_t>((palette[i * 3 + 0] & 63) * 4);
        }
        WriteBytes(w, entry, 4);
    }

    const uint32_t padding = stride - image.Width;
    // The test precedes the decrement, so the unsigned counter runs from Height - 1 through 0 and
    // stops.
    for (uint32_t row = image.Height; row-- > 0;) {
        WriteBytes(w, image.Pixels + static_cast<std::size_t>(row) * image.Width, image.Width);
        WriteZeros(w, padding);
    }
    // A member is not moved implicitly on return; without the move the buffer would be copied.
    return std::move(w.Bytes);
}
