/*
 * Names the object types of a level and builds the sorted list of what can be placed from it. The
 * level version picks a name table, whose rows cover ranges of ids; NameOfObjectType looks an id
 * up there and falls back to a generic name. CatalogueOfBaseLevel runs the level's models, sprites
 * and static meshes through these lookups and sorts the result, which FindCatalogueEntry then
 * searches.
 */
#include "object_catalogue.h"

#include "object_names.h"

#include <algorithm>
#include <tuple>

namespace {

NameTable TableOf(int32_t levelVersion) {
    if (levelVersion == LevelVersionTr3)
        return Tr3Names();
    if (levelVersion == LevelVersionTr2)
        return Tr2Names();
    // Any version other than TR2 and TR3 reads the TR1 names.
    return Tr1Names();
}

// The pattern with "%d" replaced by the number.
std::string Numbered(const char* pattern, int number) {
    // Only the first "%d" is replaced, and a pattern without one is kept as it is.
    std::string text = pattern;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

// The first row whose range holds the id wins, both ends included.
const NameRow* RowOf(const NameTable& table, int32_t id) {
    for (const NameRow& row : table.Rows)
        if (id >= row.First && id <= row.Last)
            return &row;
    return nullptr;
}

ObjectTypeName FromRow(const NameRow& row, int32_t id) {
    // Numbers within the row start at 1: in a row that starts at 57, id 59 becomes 3.
    const int n = id - row.First + 1;
    return {row.Group, Numbered(row.Name, n), Numbered(row.Short, n), true};
}

} // namespace

const char* ObjectGroupName(ObjectGroup group) {
    switch (group) {
    case ObjectGroup::Enemies:
        return "Przeciwnicy";
    case ObjectGroup::Pickups:
        return "Przedmioty do zebrania";
    case ObjectGroup::KeysAndPuzzles:
        return "Klucze i przedmioty zagadek";
    case ObjectGroup::Doors:
        return "Drzwi";
    case ObjectGroup::Switches:
        return "Przełączniki";
    case ObjectGroup::Traps:
        return "Pułapki";
    case ObjectGroup::Other:
        return "Inne";
    case ObjectGroup::Statics:
        return "Obiekty statyczne";
    }
    // Reached only by a value outside the enumeration.
    return "Inne";
}

ObjectTypeName NameOfObjectType(int32_t levelVersion, int32_t id) {
    const NameTable table = TableOf(levelVersion);
    if (const NameRow* row = RowOf(table, id))
        return FromRow(*row, id);
    // An inventory id borrows the name of its pickup at the same offset: with First 100 and World
    // 80, id 102 is named after 82. If no row names that pickup, the search goes on and may end in
    // the generic name.
    for (const InventoryRow& inv : table.Inventory)
        if (id >= inv.First && id <= inv.Last)
            if (const NameRow* row = RowOf(table, inv.World + (id - inv.First))) {
                ObjectTypeName name = FromRow(*row, inv.World + (id - inv.First));
                // Overrides the pickup's own group, so inventory models are not listed among the
                // pickups.
                name.Group = ObjectGroup::Other;
                name.Name += " (ekwipunek)";
                name.ShortName = "Ekwip.";
                return name;
            }
    return {ObjectGroup::Other, "Obiekt " + std::to_string(id), "Ob." + std::to_string(id), false};
}

ObjectTypeName NameOfStaticMesh(int32_t id) {
    return {ObjectGroup::Statics, "Obiekt statyczny " + std::to_string(id),
            "S " + std::to_string(id), true};
}

bool IsInvisibleType(int32_t levelVersion, int32_t id) {
    const NameTable table = TableOf(levelVersion);
    return std::find(table.Invisible.begin(), table.Invisible.end(), id) != table.Invisible.end();
}

bool IsItemSprite(int32_t levelVersion, int32_t id) {
    // TR3 draws its pickups as models; its sprites are effects and fonts.
    if (levelVersion == LevelVersionTr3)
        return false;
    const NameTable table = TableOf(levelVersion);
    // Ids beyond the object table are sets of room sprites.
    if (id < 0 || id >= table.ObjectLimit)
        return false;
    // Any id in range that is not listed as an effect counts as an item, even one no row names.
    return std::find(table.EffectSprites.begin(), table.EffectSprites.end(), id) ==
           table.EffectSprites.end();
}

std::vector<CatalogueEntry> CatalogueOfBaseLevel(const BaseObjects& objects) {
    std::vector<CatalogueEntry> entries;
    auto add = [&](ObjectKind kind, int32_t id, const ObjectTypeName& name) {
        entries.push_back({kind, id, name.Group, name.Name, name.ShortName});
    };
    for (const auto& [id, model] : objects.Moveables)
        add(ObjectKind::Moveable, id, NameOfObjectType(objects.LevelVersion, id));
    for (const auto& [id, sprite] : objects.Sprites)
        // A type with a model is drawn as the model.
        if (IsItemSprite(objects.LevelVersion, id) && !objects.Moveables.count(id))
            add(ObjectKind::Sprite, id, NameOfObjectType(objects.LevelVersion, id));
    for (const auto& [id, model] : objects.Statics)
        add(ObjectKind::Static, id, NameOfStaticMesh(id));
    // Groups compare in the order ObjectGroup declares them, so moving an enumerator reorders the
    // catalogue; Statics is declared last and so ends the list.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CatalogueEntry& a, const CatalogueEntry& b) {
                         return std::tie(a.Group, a.Id) < std::tie(b.Group, b.Id);
                     });
    return entries;
}

// Kind must match too, because a static mesh and a moveable can share an id. The pointer refers
// into the given vector and lasts only as long as its elements stay in place.
const CatalogueEntry* FindCatalogueEntry(const std::vector<CatalogueEntry>& catalogue,
                                         ObjectKind kind, int32_t id) {
    for (const CatalogueEntry& e : catalogue)
        if (e.Kind == kind && e.Id == id)
            return &e;
    return nullptr;
}
