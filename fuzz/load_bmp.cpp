// libFuzzer target for the BMP loader: the input is written as a file and
// loaded both as a picture (over an image that already holds one) and as a
// palette. Either both load or both are refused with IoError. A refused file
// leaves the image and the palette exactly as they were; a loaded picture
// owns exactly Width * Height pixel bytes and a 768-byte palette of 6-bit
// values, the picture it replaced is released, and so is the new one after.

#include "io_error.h"
#include "zolgraph.h"

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_load_bmp: %s\n", what);
        std::abort();
    }
}

void WriteInput(const std::string& path, const uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "cannot create the input file");
    Check(size == 0 || std::fwrite(data, 1, size, file) == size, "cannot write the input file");
    Check(std::fclose(file) == 0, "cannot write the input file");
}

// The picture the input is loaded over: 3 x 2 pixels with a palette attached.
void MakeOldPicture(IndexedImage& image) {
    CreateImage(image, 3, 2);
    for (int i = 0; i < 6; ++i)
        image.Pixels[i] = static_cast<uint8_t>(0xA0 + i);
    image.Palette = new uint8_t[768];
    for (int i = 0; i < 768; ++i)
        image.Palette[i] = static_cast<uint8_t>(i * 7);
}

bool SixBitColours(const uint8_t* palette) {
    for (int i = 0; i < 768; ++i)
        if (palette[i] > 63)
            return false;
    return true;
}

struct Session {
    std::string path = "/tmp/fuzz_load_bmp_" + std::to_string(getpid()) + ".bmp";
    IndexedImage image{};
    ~Session() {
        FreeImage(image);
        std::remove(path.c_str());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Session session;
    WriteInput(session.path, data, size);
    IndexedImage& image = session.image;

    MakeOldPicture(image);
    const IndexedImage before = image;
    const std::vector<uint8_t> oldPixels(image.Pixels, image.Pixels + 6);
    const std::vector<uint8_t> oldPalette(image.Palette, image.Palette + 768);

    bool pictureLoaded = true;
    try {
        LoadBmp8(session.path, image);
    } catch (const IoError&) {
        pictureLoaded = false;
    }

    // On the heap, so a write past its 768 bytes is caught.
    const std::unique_ptr<uint8_t[]> palette(new uint8_t[768]);
    std::memset(palette.get(), 0xCD, 768);
    bool paletteLoaded = true;
    try {
        LoadBmpPalette(session.path, palette.get());
    } catch (const IoError&) {
        paletteLoaded = false;
        for (int i = 0; i < 768; ++i)
            Check(palette[i] == 0xCD, "a refused file changed the palette");
    }
    Check(pictureLoaded == paletteLoaded, "picture and palette disagree about the file");

    if (!pictureLoaded) {
        Check(std::memcmp(&image, &before, sizeof image) == 0,
              "a refused file changed the image record");
        Check(std::memcmp(image.Pixels, oldPixels.data(), 6) == 0 &&
                  std::memcmp(image.Palette, oldPalette.data(), 768) == 0,
              "a refused file changed the image's pixels or palette");
        FreeImage(image);
        return 0;
    }

    Check(ImageIsValid(image) && image.Width > 0 && image.Height > 0, "loaded image not valid");
    Check(image.Pixels != before.Pixels || image.Palette != before.Palette,
          "the loaded picture reuses the old buffers");
    const std::size_t pixels = std::size_t{image.Width} * image.Height;
    Check(__sanitizer_get_allocated_size(image.Pixels) == pixels,
          "pixel buffer is not Width * Height bytes");
    Check(image.Palette != nullptr && __sanitizer_get_allocated_size(image.Palette) == 768,
          "palette is not 768 bytes");
    Check(SixBitColours(image.Palette) && SixBitColours(palette.get()), "palette values beyond 63");
    Check(std::memcmp(image.Palette, palette.get(), 768) == 0,
          "picture and palette loads give different palettes");
    // Touch every pixel: a buffer shorter than it claims is caught here.
    volatile uint8_t sink = 0;
    for (std::size_t i = 0; i < pixels; ++i)
        sink = sink ^ image.Pixels[i];
    FreeImage(image);
    Check(!ImageIsValid(image) && image.Pixels == nullptr, "FreeImage kept the picture");
    return 0;
}
