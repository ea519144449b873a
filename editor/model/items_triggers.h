#pragma once

// The sector functions (triggers, kill Lara, climbable walls, monkey swing)
// of the items document: its added floor data and sector links taken apart
// per sector, edited, and put back. What the room editor's panel, its top
// view and its 3D view read; no Qt.

#include "items_document.h"
#include "sector_functions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Project;
struct Room;

// The game version the document's lists are read in. The items file does not
// tell TR2 from TR3; TR3 knows every function TR2 has and more, so a TR2-form
// document reads as TR3: each list still writes back word for word.
int32_t FloorDataVersionOf(const ItemsDocument& document);

SectorFunctionsDocument SectorFunctionsOf(const ItemsDocument& document);
// Puts the functions back as the document's added floor data and links; the
// document keeps its own bytes when nothing was edited.
void StoreSectorFunctions(ItemsDocument& document, const SectorFunctionsDocument& functions);

// The 1-based number the links give sector (x, z) (1-based) of the room.
uint16_t SectorNumberOf(const Room& room, int x, int z);

// One mark per sector of room `slot` (0-based), indexed as the room's sector
// arrays (RoomSectorIndex); selectedItem -1 when no item is selected. What
// the top view and the 3D view mark.
std::vector<SectorFunctionMark> SectorMarksOfRoom(const ItemsDocument& document,
                                                  const Room& room, int slot, int selectedItem);

// One flag a camera of the document: set for a current's target (a "sink",
// named by an underwater current action), whose room word holds the
// current's strength, not a room. Edits of a room must leave sinks alone:
// the room its strength happens to name has nothing to do with it.
std::vector<char> SinkCameraFlags(const ItemsDocument& document);

// One flag an item of the document: set for an enemy that never wakes, a
// creature of the level's game (`levelVersion`) that no trigger's object
// action names and no spawner of the level sends out. What the object panel
// notes beside it; the level checker warns the same.
std::vector<char> SleepingEnemyFlags(const ItemsDocument& document, int32_t levelVersion);

// How many trigger actions name the item or the camera: what the question
// before deleting it tells.
std::size_t ActionsNamingItem(const ItemsDocument& document, int item);
std::size_t ActionsNamingCamera(const ItemsDocument& document, int camera);
// How many trigger actions (and switch, key or pickup triggers) anywhere name
// an item of room `slot`: what goes with the room besides its own sectors'.
std::size_t ActionsNamingItemsOfRoom(const ItemsDocument& document, int slot);

// A sector of the project: its room (1-based) and place (1-based x, z).
struct SectorPlace {
    int Room = 0, X = 0, Z = 0;
    bool operator==(const SectorPlace&) const = default;
};
// The sectors, in every room, whose triggers name the item (in an action or
// as their switch, key or pickup): what the room editor lists for a selected
// item.
std::vector<SectorPlace> SectorsTriggeringItem(const ItemsDocument& document,
                                               const Project& project, int item);
