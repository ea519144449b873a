#include "zolgraph.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kValidMarker[] = "VALIDO";
constexpr std::size_t kValidMarkerLength = sizeof kValidMarker - 1;
} // namespace

bool ImageIsValid(const IndexedImage& image) {
    return image.Marker.Length == kValidMarkerLength &&
           std::memcmp(image.Marker.Chars, kValidMarker, kValidMarkerLength) == 0;
}

void CreateImage(IndexedImage& image, uint32_t width, uint32_t height) {
    FreeImage(image);
    // Allocate before touching the record, so a failed allocation leaves a
    // released record rather than a half-made one.
    uint8_t* pixels = new uint8_t[static_cast<std::size_t>(width) * height]();
    image.Width = width;
    image.Height = height;
    image.Pixels = pixels;
    image.Palette = nullptr;
    SetShortString(image.Marker, kValidMarker);
}

void FreeImage(IndexedImage& image) {
    // An unmarked record may hold stale pointers (a copy of a freed image, a
    // record never created); it owns nothing, so nothing is released.
    if (!ImageIsValid(image))
        return;
    delete[] image.Pixels;
    delete[] image.Palette;
    image.Width = 0;
    image.Height = 0;
    image.Pixels = nullptr;
    image.Palette = nullptr;
    image.Marker.Length = 0;
}

void CopyImage(IndexedImage source, IndexedImage destination) {
    if (!ImageIsValid(source) || !ImageIsValid(destination))
        return;
    const std::size_t n =
        std::min(static_cast<std::size_t>(source.Width) * source.Height,
                 static_cast<std::size_t>(destination.Width) * destination.Height);
    if (n > 0 && source.Pixels != destination.Pixels)
        std::memcpy(destination.Pixels, source.Pixels, n);
}
