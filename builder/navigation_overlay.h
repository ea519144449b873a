#pragma once

// The navigation boxes as the 3D view shows them: each box's outline and a
// see-through floor coloured by its first ground zone (boxes an ordinary
// enemy can walk between share a colour), and for a chosen box the boxes it
// overlaps, outlined in white.

#include "navigation.h"
#include "room_scene.h"

#include "../editor/model/items_document.h"
#include "../editor/model/project.h"

#include <cstdint>
#include <string>
#include <vector>

struct OverlayBox {
    float X0, Z0, X1, Z1; // world units
    float Y;              // the box's TrueFloor
    uint16_t Zone;        // its first ground zone
    float R, G, B;        // the colour of that zone
};

struct NavigationOverlay {
    std::vector<OverlayBox> Boxes;
    std::vector<std::vector<int32_t>> Overlaps; // each box's neighbours, ascending
};

NavigationOverlay OverlayOfPlan(const NavPlan& plan);

// The navigation a build with it would make of the project's rooms, with
// floor.dat at `floorDatPath` for the slopes. The doors and pushable blocks
// among `items` (the editor's items document, which a build merges from the
// items file) get blockable boxes of their own, told apart by the object ids
// of `levelVersion`. Rooms that do not fit the level's limits leave the overlay
// empty and say why in `error`.
NavigationOverlay OverlayOfProject(const Project& project, const std::string& floorDatPath,
                                   const std::vector<PlacedItem>& items, int32_t levelVersion,
                                   std::string* error = nullptr);
// The same without items.
NavigationOverlay OverlayOfProject(const Project& project, const std::string& floorDatPath,
                                   std::string* error = nullptr);

// Colour of a zone: neighbouring numbers far apart on the colour wheel.
void ZoneColour(uint16_t zone, float& r, float& g, float& b);

// The overlay's see-through floors (two triangles a box, a little above the
// box's floor) and outlines (four segments a box). The `selected` box (-1
// none) and the boxes it overlaps are outlined in white.
Scene OverlayScene(const NavigationOverlay& overlay, int selected = -1);

// The box whose floor the ray from `origin` along `direction` meets first,
// -1 for none.
int BoxUnderRay(const NavigationOverlay& overlay, const float origin[3], const float direction[3]);
