#pragma once

// The placed objects of a level in the 3D view: each item as its base-level
// model posed at its first frame (a sprite pickup as its sprite on two
// crossed upright quads, seen alike from every side), each static mesh as its
// mesh, textured from the base level. The selected object is drawn brighter
// inside an outline box; a type the base level has no model for, or one the
// game never draws (camera targets, emitters), is drawn as an outline box
// alone, so nothing placed is invisible in the view.

#include "../editor/model/object_catalogue.h"
#include "../level/object_models.h"
#include "../level/object_textures.h"
#include "room_scene.h"

#include <cstdint>
#include <vector>

// What to draw for one placed object.
struct PlacedObject {
    ObjectKind Kind = ObjectKind::Moveable;
    int32_t Type = 0;          // object id; static mesh id for a static
    float X = 0, Y = 0, Z = 0; // world units, y pointing down
    // The game's angle about the vertical: 65536 a turn, 0 facing +z, 16384
    // facing +x (the item and room static angle word).
    int32_t Angle = 0;
    // The game's fixed brightness (0 brightest, 8191 black, 4096 as
    // painted), or -1 where the object has none (lit by its normals).
    int32_t Intensity = -1;
    bool Selected = false;
    // The project room it stands in, 1-based (0: none); views that show one
    // room show only its objects.
    int Room = 0;
    // Where it comes from: its index among the items document's items, or
    // among its room's statics; -1 when it comes from elsewhere.
    int Index = -1;
};

// Outline colours: of the selected object, and of a type drawn as a box alone.
constexpr float SelectedObjectColour[3] = {1.0f, 0.35f, 1.0f};
constexpr float MissingObjectColour[3] = {0.2f, 0.9f, 1.0f};

// Appends the objects' faces and lines to the scene.
void AppendPlacedObjects(Scene& scene, const std::vector<PlacedObject>& objects,
                         const BaseObjects& base, const BaseTextures& textures);

// The twelve edges of the box (min, max) as lines of one colour.
void AppendOutlineBox(Scene& scene, const float min[3], const float max[3], const float (&rgb)[3]);

// The world-space box of one placed object as drawn (min, max); the marker
// box for a type without a model.
void PlacedObjectBounds(const PlacedObject& object, const BaseObjects& base, float min[3],
                        float max[3]);
