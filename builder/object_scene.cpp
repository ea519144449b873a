#include "object_scene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SelectedBrightening = 1.35f;
// A type without a model: a box a quarter sector wide, half a sector tall.
constexpr float MarkerHalf = 128.0f;
constexpr float MarkerHeight = 512.0f;
constexpr float AngleUnit = 6.28318530718f / 65536.0f;

// Towards the preview's light: up, a little west and south. Only the way a
// face turns to it shades a model lit by normals (the games light those by
// the room's lights, which this preview does not model).
constexpr float ToLight[3] = {-0.3f, -0.85f, -0.43f};

struct Placement {
    float X, Y, Z;
    float Cos, Sin;
    void Apply(const float in[3], float out[3]) const {
        // Ry: the model's +z turns towards +x as the angle grows.
        out[0] = X + Cos * in[0] + Sin * in[2];
        out[1] = Y + in[1];
        out[2] = Z - Sin * in[0] + Cos * in[2];
    }
    void Turn(const float in[3], float out[3]) const {
        out[0] = Cos * in[0] + Sin * in[2];
        out[1] = in[1];
        out[2] = -Sin * in[0] + Cos * in[2];
    }
};

Placement PlacementOf(const PlacedObject& o) {
    const float a = float(o.Angle) * AngleUnit;
    return {o.X, o.Y, o.Z, std::cos(a), std::sin(a)};
}

// Brightness of a face lit by its normal: the base shade of the object's
// fixed intensity (as painted without one), 60% to 100% by the light.
float NormalShade(const ModelTriangle& t, const Placement& at, float base) {
    float n[3];
    at.Turn(t.Normal, n);
    if (n[0] == 0 && n[1] == 0 && n[2] == 0)
        return base * 0.8f;
    const float length =
        std::sqrt(ToLight[0] * ToLight[0] + ToLight[1] * ToLight[1] + ToLight[2] * ToLight[2]);
    const float facing = (n[0] * ToLight[0] + n[1] * ToLight[1] + n[2] * ToLight[2]) / length;
    return base * (0.6f + 0.4f * std::max(0.0f, facing));
}

float BaseShade(const PlacedObject& o) {
    return o.Intensity < 0 ? 1.0f : (8192.0f - float(std::clamp(o.Intensity, 0, 8191))) / 4096.0f;
}

void AppendModel(Scene& scene, const ObjectModel& model, const PlacedObject& o,
                 const BaseTextures& textures) {
    const Placement at = PlacementOf(o);
    const float base = BaseShade(o) * (o.Selected ? SelectedBrightening : 1.0f);
    const float pages = float(std::max<std::size_t>(textures.Pages.size(), 1) * TexturePageSide);
    // A fixed intensity moves vertex shades as it moves the game's.
    const float shift = o.Intensity < 0 ? 0.0f : BaseShade(o) - 1.0f;
    for (const ModelTriangle& t : model.Triangles) {
        const ObjectTextureRecord* record = nullptr;
        if (t.Texture >= 0 && std::size_t(t.Texture) < textures.Textures.size() &&
            textures.Textures[std::size_t(t.Texture)].Page < textures.Pages.size())
            record = &textures.Textures[std::size_t(t.Texture)];
        const float lit = NormalShade(t, at, base);
        SceneVertex v[3]{};
        for (int c = 0; c < 3; ++c) {
            at.Apply(t.Corners[c], &v[c].X);
            v[c].Shade = t.VertexShaded
                             ? std::max(0.0f, t.Shades[c] + shift) * (o.Selected ? SelectedBrightening : 1.0f)
                             : lit;
            if (record) {
                const TextureCorner& tc = record->Corners[t.TextureCorners[c]];
                v[c].U = tc.U / TexturePageSide;
                v[c].V = (float(record->Page) * TexturePageSide + tc.V) / pages;
                v[c].R = v[c].G = v[c].B = 1;
                v[c].Textured = 1;
            } else {
                // A coloured face, or a texture the level lacks (grey).
                const uint32_t rgb = t.Texture < 0 ? t.Colour : 0x909090u;
                v[c].R = float((rgb >> 16) & 0xFF) / 255.0f;
                v[c].G = float((rgb >> 8) & 0xFF) / 255.0f;
                v[c].B = float(rgb & 0xFF) / 255.0f;
            }
        }
        scene.Triangles.insert(scene.Triangles.end(), v, v + 3);
        // The view culls back faces; a double-sided face gets its reverse.
        if (t.DoubleSided)
            scene.Triangles.insert(scene.Triangles.end(), {v[0], v[2], v[1]});
    }
}

// The sprite on two upright quads crossing at the anchor, each seen from both
// sides. The games draw it facing the camera at the anchor's depth; TR1
// pickups reach below the anchor and would sink into the floor, so a quad
// reaching below is raised until its bottom stands on the anchor (neither
// way matches the games exactly).
void AppendSprite(Scene& scene, const SpriteImage& s, const PlacedObject& o,
                  const BaseTextures& textures) {
    const float pages = float(std::max<std::size_t>(textures.Pages.size(), 1) * TexturePageSide);
    const bool textured = s.Page < textures.Pages.size();
    const float raise = float(std::max<int16_t>(s.Bottom, 0));
    const float top = float(s.Top) - raise, bottom = float(s.Bottom) - raise;
    const float u0 = float(s.X) / TexturePageSide, u1 = float(s.X + s.Width) / TexturePageSide;
    const float v0 = (float(s.Page) * TexturePageSide + float(s.Y)) / pages;
    const float v1 = (float(s.Page) * TexturePageSide + float(s.Y + s.Height)) / pages;
    const float shade = BaseShade(o) * (o.Selected ? SelectedBrightening : 1.0f);
    const Placement at = PlacementOf(o);
    for (int plane = 0; plane < 2; ++plane) {
        SceneVertex q[4]{};
        const float side[2] = {float(s.Left), float(s.Right)};
        for (int k = 0; k < 4; ++k) {
            const float across = side[(k == 1 || k == 2) ? 1 : 0];
            const float local[3] = {plane == 0 ? across : 0.0f, k < 2 ? top : bottom,
                                    plane == 0 ? 0.0f : across};
            at.Apply(local, &q[k].X);
            q[k].U = (k == 1 || k == 2) ? u1 : u0;
            q[k].V = k < 2 ? v0 : v1;
            q[k].Shade = shade;
            q[k].R = q[k].G = q[k].B = textured ? 1.0f : 0.8f;
            q[k].Textured = textured ? 1.0f : 0.0f;
        }
        scene.Triangles.insert(scene.Triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        scene.Triangles.insert(scene.Triangles.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
    }
}

void MarkerBounds(const PlacedObject& o, float min[3], float max[3]) {
    min[0] = o.X - MarkerHalf, max[0] = o.X + MarkerHalf;
    min[1] = o.Y - MarkerHeight, max[1] = o.Y;
    min[2] = o.Z - MarkerHalf, max[2] = o.Z + MarkerHalf;
}

// The model's box turned and moved into place, as a box around it.
void TurnedBounds(const float lo[3], const float hi[3], const PlacedObject& o, float min[3],
                  float max[3]) {
    const Placement at = PlacementOf(o);
    for (int i = 0; i < 8; ++i) {
        const float p[3] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
        float w[3];
        at.Apply(p, w);
        for (int k = 0; k < 3; ++k) {
            min[k] = i == 0 ? w[k] : std::min(min[k], w[k]);
            max[k] = i == 0 ? w[k] : std::max(max[k], w[k]);
        }
    }
}

const ObjectModel* ModelOf(const PlacedObject& o, const BaseObjects& base) {
    if (o.Kind == ObjectKind::Moveable && IsInvisibleType(base.LevelVersion, o.Type))
        return nullptr;
    const auto& table = o.Kind == ObjectKind::Static ? base.Statics : base.Moveables;
    const auto found = table.find(o.Type);
    if (o.Kind == ObjectKind::Sprite || found == table.end() || found->second.Triangles.empty() ||
        !found->second.Drawn)
        return nullptr;
    return &found->second;
}

const SpriteImage* SpriteOf(const PlacedObject& o, const BaseObjects& base) {
    // An item whose type is a sprite in the base level is drawn as the sprite
    // whatever kind it was placed as, and so is a sprite without a model.
    if (o.Kind == ObjectKind::Static || ModelOf(o, base) || IsInvisibleType(base.LevelVersion, o.Type))
        return nullptr;
    const auto found = base.Sprites.find(o.Type);
    return found == base.Sprites.end() ? nullptr : &found->second;
}

} // namespace

void PlacedObjectBounds(const PlacedObject& o, const BaseObjects& base, float min[3], float max[3]) {
    if (const ObjectModel* model = ModelOf(o, base)) {
        TurnedBounds(model->Min, model->Max, o, min, max);
    } else if (const SpriteImage* s = SpriteOf(o, base)) {
        const float raise = float(std::max<int16_t>(s->Bottom, 0));
        const float reach = float(std::max(std::abs(s->Left), std::abs(s->Right)));
        const float lo[3] = {-reach, float(s->Top) - raise, -reach};
        const float hi[3] = {reach, float(s->Bottom) - raise, reach};
        TurnedBounds(lo, hi, o, min, max);
    } else {
        MarkerBounds(o, min, max);
    }
}

void AppendPlacedObjects(Scene& scene, const std::vector<PlacedObject>& objects,
                         const BaseObjects& base, const BaseTextures& textures) {
    for (const PlacedObject& o : objects) {
        const ObjectModel* model = ModelOf(o, base);
        const SpriteImage* sprite = model ? nullptr : SpriteOf(o, base);
        if (model)
            AppendModel(scene, *model, o, textures);
        else if (sprite)
            AppendSprite(scene, *sprite, o, textures);
        if (o.Selected || (!model && !sprite)) {
            float min[3], max[3];
            PlacedObjectBounds(o, base, min, max);
            AppendOutlineBox(scene, min, max,
                             o.Selected ? SelectedObjectColour : MissingObjectColour);
        }
    }
}

void AppendOutlineBox(Scene& scene, const float min[3], const float max[3], const float (&rgb)[3]) {
    auto corner = [&](int i, float out[3]) {
        out[0] = (i & 1) ? max[0] : min[0];
        out[1] = (i & 2) ? max[1] : min[1];
        out[2] = (i & 4) ? max[2] : min[2];
    };
    for (int a = 0; a < 8; ++a)
        for (int bit : {1, 2, 4})
            if (!(a & bit)) {
                float p[3], q[3];
                corner(a, p);
                corner(a | bit, q);
                scene.Lines.push_back({p[0], p[1], p[2], rgb[0], rgb[1], rgb[2]});
                scene.Lines.push_back({q[0], q[1], q[2], rgb[0], rgb[1], rgb[2]});
            }
}
