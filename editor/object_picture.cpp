/*
 * Draws small previews with QPainter. A model's triangles are turned into view space, measured for
 * framing, dropped when single-sided and facing away, and given one flat colour each; the rest are
 * sorted by depth and painted far to near, so nearer faces cover farther ones without a depth
 * buffer. A sprite's rectangle is copied from its texture page and scaled to fit. The functions
 * share no state between calls.
 */
#include "object_picture.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float ViewYaw = 3.14159265f * (180.0f + 35.0f) / 180.0f; // from the front-left
constexpr float ViewPitch = 3.14159265f * -25.0f / 180.0f;        // from above
constexpr float Margin = 0.08f; // of the picture on each side

struct Projected {
    QPolygonF Corners;
    float Depth;
    QColor Colour;
};

// A point in view space: x right, y down, z away from the viewer.
void View(const float p[3], float out[3]) {
    // A turn about the vertical axis, then a tilt; with no translation, it serves normals as well
    // as corners.
    const float cy = std::cos(ViewYaw), sy = std::sin(ViewYaw);
    const float cp = std::cos(ViewPitch), sp = std::sin(ViewPitch);
    const float x = cy * p[0] - sy * p[2], z = sy * p[0] + cy * p[2];
    out[0] = x;
    out[1] = cp * p[1] - sp * z;
    out[2] = sp * p[1] + cp * z;
}

// The texture's colour: the mean of a few opaque texels inside the face's
// corners on its page; grey when it has none to show.
QColor TextureColour(const ModelTriangle& t, const BaseTextures& textures) {
    if (t.Texture < 0)
        return QColor::fromRgb(t.Colour);
    if (std::size_t(t.Texture) >= textures.Textures.size())
        return QColor(144, 144, 144);
    const ObjectTextureRecord& r = textures.Textures[std::size_t(t.Texture)];
    if (r.Page >= textures.Pages.size())
        return QColor(144, 144, 144);
    const ArgbPicture& page = textures.Pages[r.Page];
    float cu = 0, cv = 0;
    for (int c = 0; c < 3; ++c) {
        cu += r.Corners[t.TextureCorners[c]].U / 3;
        cv += r.Corners[t.TextureCorners[c]].V / 3;
    }
    int sum[3] = {0, 0, 0}, n = 0;
    // Pass -1 samples the centroid, the others the points halfway from it to each corner. With U
    // of 0, 30 and 60 the centroid is 30 and the samples fall at 30, 15, 30 and 45.
    for (int c = -1; c < 3; ++c) {
        const float u = c < 0 ? cu : (cu + r.Corners[t.TextureCorners[c]].U) / 2;
        const float v = c < 0 ? cv : (cv + r.Corners[t.TextureCorners[c]].V) / 2;
        const int x = std::clamp(int(u), 0, page.Width - 1), y = std::clamp(int(v), 0, page.Height - 1);
        const uint32_t texel = page.Pixels[std::size_t(y) * page.Width + x];
        if ((texel >> 24) < 128)
            continue;
        sum[0] += (texel >> 16) & 0xFF, sum[1] += (texel >> 8) & 0xFF, sum[2] += texel & 0xFF;
        ++n;
    }
    return n ? QColor(sum[0] / n, sum[1] / n, sum[2] / n) : QColor(144, 144, 144);
}

// Clamped because the factor can pass 1: 240 at 1.15 gives 276, held at 255.
QColor Shaded(QColor c, float factor) {
    auto f = [factor](int v) { return std::clamp(int(float(v) * factor), 0, 255); };
    return QColor(f(c.red()), f(c.green()), f(c.blue()));
}

} // namespace

QImage PictureOfModel(const ObjectModel& model, const BaseTextures& textures, int size) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    std::vector<Projected> faces;
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const ModelTriangle& t : model.Triangles) {
        Projected face;
        float depth = 0, v[3][3];
        for (int c = 0; c < 3; ++c) {
            View(t.Corners[c], v[c]);
            face.Corners << QPointF(v[c][0], v[c][1]);
            depth += v[c][2];
            for (int k = 0; k < 2; ++k) {
                // The bounds grow before the facing test, so dropped faces count towards the
                // framing too.
                lo[k] = std::min(lo[k], v[c][k]);
                hi[k] = std::max(hi[k], v[c][k]);
            }
        }
        // Front faces turn clockwise on the y-down picture.
        const float turn = (v[1][0] - v[0][0]) * (v[2][1] - v[0][1]) -
                           (v[1][1] - v[0][1]) * (v[2][0] - v[0][0]);
        // Corners (0,0), (1,0), (0,1) give turn 1 and stay; the reverse order gives -1. Edge-on
        // faces give 0 and go as well.
        if (turn <= 0 && !t.DoubleSided)
            continue;
        float n[3];
        View(t.Normal, n);
        // Lit from the viewer's upper left; faces towards the viewer have -z.
        const float facing = std::max(0.0f, -0.45f * n[0] - 0.55f * n[1] - 0.7f * n[2]);
        face.Colour = Shaded(TextureColour(t, textures), 0.55f + 0.6f * facing);
        face.Depth = depth;
        faces.push_back(face);
    }
    // With no triangles lo and hi still hold their start values, which give no usable scale.
    if (faces.empty())
        return picture;
    // The summed z orders faces as their mean would; equal depths keep the model's order.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Projected& a, const Projected& b) { return a.Depth > b.Depth; });
    // At least 1, so a model without extent does not divide by zero. Size 100 and extent 1000 give
    // 100 * 0.84 / 1000 = 0.084, leaving 8 pixels each side.
    const float extent = std::max({hi[0] - lo[0], hi[1] - lo[1], 1.0f});
    const float scale = float(size) * (1 - 2 * Margin) / extent;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt applies the last transform first: the bounds' centre goes to the origin, is scaled, then
    // lands mid-picture.
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-(lo[0] + hi[0]) / 2, -(lo[1] + hi[1]) / 2);
    for (const Projected& f : faces) {
        // Width 0 draws one pixel at any scale; in the face's colour it covers the seams
        // antialiasing leaves between neighbours.
        painter.setPen(QPen(f.Colour, 0));
        painter.setBrush(f.Colour);
        painter.drawPolygon(f.Corners);
    }
    return picture;
}

QImage PictureOfSprite(const SpriteImage& sprite, const BaseTextures& textures, int size) {
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    if (sprite.Page >= textures.Pages.size())
        return picture;
    const ArgbPicture& page = textures.Pages[sprite.Page];
    const int w = std::clamp(sprite.Width, 1, page.Width - sprite.X);
    const int h = std::clamp(sprite.Height, 1, page.Height - sprite.Y);
    if (sprite.X >= page.Width || sprite.Y >= page.Height || w <= 0 || h <= 0)
        return picture;
    QImage pixels(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.setPixel(x, y, page.Pixels[std::size_t(sprite.Y + y) * page.Width + sprite.X + x]);
    // Nearest-pixel scaling keeps texels crisp. A 32 x 64 sprite at size 128 becomes 64 x 128,
    // drawn 32 pixels from the left.
    const QImage scaled = pixels.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
    QPainter painter(&picture);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return picture;
}
