#pragma once

// The object catalogue of a base level: what a designer can place, read from
// what the base level carries. Every moveable it has a model for is a type
// (an id no table names gets "Obiekt N", never dropped); in TR1 and TR2 the
// pickups are sprite sequences, also types (effect and font sprites are not
// items and are left out; TR3 draws its pickups as models, so its sprites
// are all left out). Static meshes are a namespace of their own, listed from
// the static mesh list. Names are the editor's own (Polish), per game; the
// same id names different things in different games.

#include "../../level/object_models.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ObjectKind { Moveable, Sprite, Static };

enum class ObjectGroup {
    Enemies,
    Pickups,
    KeysAndPuzzles,
    Doors,
    Switches,
    Traps,
    Other,
    Statics,
};

// "Przeciwnicy", "Przedmioty", ...: the heading of a group.
const char* ObjectGroupName(ObjectGroup group);

struct ObjectTypeName {
    ObjectGroup Group = ObjectGroup::Other;
    std::string Name;      // "Wilk", "Drzwi 3", "Obiekt 187"
    std::string ShortName; // at most 8 characters, for markers on the top view
    bool Known = false;    // false: the generic name of an id no table names
};

// The name of item type `id` in a level of `levelVersion` (TR1 Gold as TR1).
ObjectTypeName NameOfObjectType(int32_t levelVersion, int32_t id);

// The name of static mesh `id` ("Obiekt statyczny N", short "S N").
ObjectTypeName NameOfStaticMesh(int32_t id);

struct CatalogueEntry {
    ObjectKind Kind = ObjectKind::Moveable;
    int32_t Id = 0;
    ObjectGroup Group = ObjectGroup::Other;
    std::string Name;
    std::string ShortName;
};

// The catalogue, in group order and by id within a group; statics last.
std::vector<CatalogueEntry> CatalogueOfBaseLevel(const BaseObjects& objects);

// Whether the game never draws items of this type (camera targets, sound and
// effect emitters, AI markers): their models are placeholders, and the
// editor shows a marker instead.
bool IsInvisibleType(int32_t levelVersion, int32_t id);

// Whether a sprite sequence of this id is a placeable item in the version.
bool IsItemSprite(int32_t levelVersion, int32_t id);

// The entry of a type; null when the catalogue has none.
const CatalogueEntry* FindCatalogueEntry(const std::vector<CatalogueEntry>& catalogue,
                                         ObjectKind kind, int32_t id);
