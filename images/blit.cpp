#include "zolgraph.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
// Positions arrive as doubles; they are truncated toward zero. Values beyond
// any image size (and NaN) are pinned far outside, where clipping drops them,
// instead of being converted with undefined results.
int64_t Truncate(double value) {
    constexpr double kFar = 1LL << 40;
    if (std::isnan(value))
        return static_cast<int64_t>(kFar);
    return static_cast<int64_t>(std::clamp(std::trunc(value), -kFar, kFar));
}

// The rectangle of a whole-image blit that lands inside the destination:
// source columns [C0, C1) and rows [R0, R1), drawn at (X + c, Y + r).
struct Clip {
    int64_t X, Y, C0, C1, R0, R1;
};

bool ClipWhole(const IndexedImage& source, const IndexedImage& destination, double x, double y,
               Clip& clip) {
    if (!ImageIsValid(source) || !ImageIsValid(destination))
        return false;
    clip.X = Truncate(x);
    clip.Y = Truncate(y);
    clip.C0 = std::max<int64_t>(0, -clip.X);
    clip.C1 = std::min<int64_t>(source.Width, int64_t{destination.Width} - clip.X);
    clip.R0 = std::max<int64_t>(0, -clip.Y);
    clip.R1 = std::min<int64_t>(source.Height, int64_t{destination.Height} - clip.Y);
    return clip.C0 < clip.C1 && clip.R0 < clip.R1;
}

// Runs Combine over each clipped row as a whole byte run; the loops in the
// combiners are simple enough for the compiler to vectorise.
template <typename Combine>
void BlitRows(const IndexedImage& source, const IndexedImage& destination, double x, double y,
              Combine combine) {
    Clip clip;
    if (!ClipWhole(source, destination, x, y, clip))
        return;
    const std::size_t run = static_cast<std::size_t>(clip.C1 - clip.C0);
    for (int64_t r = clip.R0; r < clip.R1; ++r) {
        const uint8_t* from = source.Pixels + r * int64_t{source.Width} + clip.C0;
        uint8_t* to =
            destination.Pixels + (clip.Y + r) * int64_t{destination.Width} + clip.X + clip.C0;
        combine(to, from, run);
    }
}

// Combines a run of bytes 32 at a time as two 16-byte vectors, then the
// remainder byte by byte. Plain byte loops are not vectorised at -O2 (the
// compiler cannot rule out that the runs overlap), and the map redraws a
// thumbnail this way on every mouse movement.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));

template <typename Op> void CombineRun(uint8_t* to, const uint8_t* from, std::size_t n, Op op) {
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        Bytes16 a[2], b[2];
        std::memcpy(a, to + i, 32);
        std::memcpy(b, from + i, 32);
        a[0] = op(a[0], b[0]);
        a[1] = op(a[1], b[1]);
        std::memcpy(to + i, a, 32);
    }
    for (; i < n; ++i)
        to[i] = static_cast<uint8_t>(op(to[i], from[i]));
}

} // namespace

void BlitImage(IndexedImage source, IndexedImage destination, double x, double y) {
    // memmove: an image may be blitted onto itself.
    BlitRows(source, destination, x, y,
             [](uint8_t* to, const uint8_t* from, std::size_t n) { std::memmove(to, from, n); });
}

void BlitXor(IndexedImage source, IndexedImage destination, double x, double y) {
    BlitRows(source, destination, x, y, [](uint8_t* to, const uint8_t* from, std::size_t n) {
        CombineRun(to, from, n, [](auto a, auto b) { return a ^ b; });
    });
}

void BlitOr(IndexedImage source, IndexedImage destination, double x, double y) {
    BlitRows(source, destination, x, y, [](uint8_t* to, const uint8_t* from, std::size_t n) {
        CombineRun(to, from, n, [](auto a, auto b) { return a | b; });
    });
}

void BlitAnd(IndexedImage source, IndexedImage destination, double x, double y) {
    BlitRows(source, destination, x, y, [](uint8_t* to, const uint8_t* from, std::size_t n) {
        CombineRun(to, from, n, [](auto a, auto b) { return a & b; });
    });
}

void BlitBlock(IndexedImage source, IndexedImage destination, double x1, double y1, double x2,
               double y2, double x, double y) {
    if (!ImageIsValid(source) || !ImageIsValid(destination))
        return;
    int64_t left = Truncate(x1), top = Truncate(y1);
    int64_t right = Truncate(x2), bottom = Truncate(y2);
    int64_t toX = Truncate(x), toY = Truncate(y);
    // The block is the same whichever corner is named first.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Cut what falls left of or above the destination, then what lies outside
    // the source, moving the drawing position with the first source column.
    if (toX < 0) {
        left -= toX;
        toX = 0;
    }
    if (toY < 0) {
        top -= toY;
        toY = 0;
    }
    if (left < 0) {
        toX -= left;
        left = 0;
    }
    if (top < 0) {
        toY -= top;
        top = 0;
    }
    right = std::min<int64_t>(right, int64_t{source.Width} - 1);
    bottom = std::min<int64_t>(bottom, int64_t{source.Height} - 1);
    const int64_t columns = std::min(right - left + 1, int64_t{destination.Width} - toX);
    const int64_t rows = std::min(bottom - top + 1, int64_t{destination.Height} - toY);
    if (columns <= 0 || rows <= 0)
        return;
    for (int64_t r = 0; r < rows; ++r)
        std::memmove(destination.Pixels + (toY + r) * int64_t{destination.Width} + toX,
                     source.Pixels + (top + r) * int64_t{source.Width} + left,
                     static_cast<std::size_t>(columns));
}
