#include "zolgraph.h"

#include "../level/file_io.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {
// The parts of an 8-bit BMP the editor uses, found and checked before any
// byte of the picture is trusted.
struct BmpLayout {
    uint32_t Width = 0;
    uint32_t Height = 0;
    std::size_t ColourTable = 0; // offset of the first blue, green, red, unused entry
    uint32_t Colours = 0;        // entries present in the file (at most 256)
    std::size_t Rows = 0;        // offset of the bottom pixel row
    std::size_t Stride = 0;      // stored row length: width padded to 4 bytes
};

template <typename T> T At(const std::vector<uint8_t>& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw IoError(path + ": " + reason);
}

// The system's errors name the file already.
std::vector<uint8_t> ReadBmpFile(const std::string& path) {
    return ReadWholeFile(path);
}

BmpLayout CheckBmp8(const std::string& path, const std::vector<uint8_t>& bytes) {
    constexpr std::size_t kFileHeader = 14;
    constexpr std::size_t kInfoHeader = 40;
    if (bytes.size() < kFileHeader + kInfoHeader)
        Refuse(path, "Read beyond end of file: too short for a BMP header");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        Refuse(path, "not a BMP file (no \"BM\" signature)");

    const uint32_t infoSize = At<uint32_t>(bytes, 14);
    const int32_t width = At<int32_t>(bytes, 18);
    const int32_t height = At<int32_t>(bytes, 22);
    const uint16_t bits = At<uint16_t>(bytes, 28);
    const uint32_t compression = At<uint32_t>(bytes, 30);
    const uint32_t coloursUsed = At<uint32_t>(bytes, 46);
    const uint32_t pixelOffset = At<uint32_t>(bytes, 10);

    if (infoSize < kInfoHeader)
        Refuse(path, "unsupported BMP header of " + std::to_string(infoSize) + " bytes");
    if (bits != 8)
        Refuse(path, std::to_string(bits) + " bits per pixel, only 8-bit pictures are supported");
    if (compression != 0)
        Refuse(path, "compressed BMP pictures are not supported");
    // A negative height marks a top-down picture; the editor's pictures are
    // bottom-up, and a zero size leaves nothing to load.
    if (width <= 0 || height <= 0)
        Refuse(path,
               "invalid picture size " + std::to_string(width) + " x " + std::to_string(height));
    if (coloursUsed > 256)
        Refuse(path, "colour table of " + std::to_string(coloursUsed) + " entries");

    BmpLayout layout;
    layout.Width = static_cast<uint32_t>(width);
    layout.Height = static_cast<uint32_t>(height);
    layout.ColourTable = kFileHeader + infoSize;
    layout.Colours = coloursUsed == 0 ? 256 : coloursUsed;
    layout.Rows = pixelOffset;
    layout.Stride = (static_cast<std::size_t>(layout.Width) + 3) & ~std::size_t{3};

    const std::size_t tableEnd = layout.ColourTable + std::size_t{4} * layout.Colours;
    if (tableEnd > bytes.size())
        Refuse(path, "Read beyond end of file: the colour table ends at byte " +
                         std::to_string(tableEnd) + ", the file has " +
                         std::to_string(bytes.size()));
    if (layout.Rows < tableEnd)
        Refuse(path,
               "pixel rows at byte " + std::to_string(layout.Rows) + " overlap the colour table");
    // Both factors are below 2^32, so the product cannot overflow.
    const std::size_t rowsEnd = layout.Rows + layout.Stride * layout.Height;
    if (rowsEnd > bytes.size())
        Refuse(path, "Read beyond end of file: " + std::to_string(layout.Width) + " x " +
                         std::to_string(layout.Height) + " pixel rows end at byte " +
                         std::to_string(rowsEnd) + ", the file has " +
                         std::to_string(bytes.size()));
    return layout;
}

// Entries the file does not hold stay black.
void FillPalette(const std::vector<uint8_t>& bytes, const BmpLayout& layout, uint8_t palette[768]) {
    std::memset(palette, 0, 768);
    for (uint32_t i = 0; i < layout.Colours; ++i) {
        const uint8_t* entry = bytes.data() + layout.ColourTable + std::size_t{4} * i;
        palette[i * 3 + 0] = entry[2] / 4;
        palette[i * 3 + 1] = entry[1] / 4;
        palette[i * 3 + 2] = entry[0] / 4;
    }
}
} // namespace

void LoadBmp8(const std::string& path, IndexedImage& image) {
    const std::vector<uint8_t> bytes = ReadBmpFile(path);
    const BmpLayout layout = CheckBmp8(path, bytes);

    // Build the new picture aside so a refused file or a failed allocation
    // leaves the caller's image untouched.
    const std::size_t width = layout.Width;
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[width * layout.Height]);
    std::unique_ptr<uint8_t[]> palette(new uint8_t[768]);
    for (uint32_t i = 0; i < layout.Height; ++i) {
        // The file stores the bottom row first.
        const uint8_t* row = bytes.data() + layout.Rows + layout.Stride * i;
        std::memcpy(pixels.get() + width * (layout.Height - 1 - i), row, width);
    }
    FillPalette(bytes, layout, palette.get());

    FreeImage(image);
    image.Width = layout.Width;
    image.Height = layout.Height;
    image.Pixels = pixels.release();
    image.Palette = palette.release();
    SetShortString(image.Marker, "VALIDO");
}

void LoadBmpPalette(const std::string& path, uint8_t palette[768]) {
    const std::vector<uint8_t> bytes = ReadBmpFile(path);
    FillPalette(bytes, CheckBmp8(path, bytes), palette);
}
