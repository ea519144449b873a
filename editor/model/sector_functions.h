#pragma once

// What the designer sets on a sector beyond its shape: its trigger, kill
// Lara, climbable walls, a monkey-swing ceiling, and whatever else another
// program put in its floor data list. The game keeps them in the sector's
// floor data list; the project keeps them where a restore takes them from,
// as the items file's added floor data and its links from sectors into it.
// The build puts the sector's own portals and slants in front of them.

#include "../../level/floor_functions.h"
#include "../../level/items_fit.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SectorFunctions {
    uint16_t Room = 0, Sector = 0; // 1-based, as the items file's links
    // In list order: geometry saved from a level first (left for the build to
    // replace), then kill, climb, monkey, minecart, the trigger; a function
    // the editor does not know is kept raw, last.
    std::vector<FloorFunction> Functions;
};

struct SectorFunctionsDocument {
    int32_t LevelVersion = 0;
    std::vector<SectorFunctions> Sectors; // by room, then sector
    // As read, written back unchanged until something is edited.
    std::vector<uint16_t> Words;
    std::vector<ItemsLink> Links;
    bool Edited = false;
};

// The added floor data of an items file taken apart per linked sector. A
// sector whose list cannot be read keeps it raw (one Unknown function).
// With onlyRoom, only that room's sectors are read (for a view of one room;
// such a document is not for writing back).
SectorFunctionsDocument ReadSectorFunctions(const std::vector<uint16_t>& words,
                                            const std::vector<ItemsLink>& links,
                                            int32_t levelVersion, uint16_t onlyRoom = 0);

// The added floor data and links to write: as read when nothing was edited,
// else every sector's list once, sectors with equal lists sharing one.
void WriteSectorFunctions(const SectorFunctionsDocument& doc, std::vector<uint16_t>& words,
                          std::vector<ItemsLink>& links);

// ---- one sector

const SectorFunctions* FindSector(const SectorFunctionsDocument& doc, uint16_t room,
                                  uint16_t sector);
// The sector's trigger, if it has one.
std::optional<TriggerSetup> SectorTrigger(const SectorFunctionsDocument& doc, uint16_t room,
                                          uint16_t sector);
// Sets or (nullopt) removes the trigger.
void SetSectorTrigger(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector,
                      const std::optional<TriggerSetup>& trigger);
bool SectorKills(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector);
void SetSectorKills(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, bool kills);
// Climbable walls as Climb* bits; 0 for none.
int SectorClimbWalls(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector);
void SetSectorClimbWalls(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, int walls);
bool SectorMonkeySwing(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector);
void SetSectorMonkeySwing(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector, bool on);

// ---- following items, cameras and rooms

// How many actions (and switch, key or pickup triggers) name the item: what
// the question before deleting it tells.
std::size_t CountItemReferences(const SectorFunctionsDocument& doc, int item);
// How many camera and current actions name the camera.
std::size_t CountCameraReferences(const SectorFunctionsDocument& doc, int camera);
// Items renumbered: newIndex[old] is the item's new index, -1 when deleted.
// Actions naming a deleted item go, and so do triggers left with no action or
// whose own switch, key or pickup was deleted. Returns how many actions went.
// The document counts as edited only when a number changed or something went.
std::size_t RenumberItems(SectorFunctionsDocument& doc, const std::vector<long>& newIndex);
// The same for cameras (camera and current actions).
std::size_t RenumberCameras(SectorFunctionsDocument& doc, const std::vector<long>& newIndex);
// Sectors of every room (1-based x, z) that name the item in an action or as
// their switch, key or pickup: what the room editor shows for a selected item.
std::vector<SectorFunctions> SectorsTriggering(const SectorFunctionsDocument& doc, int item);

// A room resized from oldSectorsZ rows to newSectorsX x newSectorsZ, its
// rows moving north by shiftZ (a room that keeps its north edge where it was
// moves them by the change of its rows): the sectors whose functions would
// fall outside (1-based sector numbers of the old grid).
std::vector<uint16_t> SectorsOutside(const SectorFunctionsDocument& doc, uint16_t room,
                                     int oldSectorsZ, int newSectorsX, int newSectorsZ,
                                     int shiftZ = 0);
// Renumbers the room's sectors for the new grid; those outside go to the
// nearest edge sector (keepAtEdge, unless that sector has functions of its own)
// or are dropped. Returns how many sectors' functions were dropped.
std::size_t ResizeSectorFunctions(SectorFunctionsDocument& doc, uint16_t room, int oldSectorsZ,
                                  int newSectorsX, int newSectorsZ, bool keepAtEdge,
                                  int shiftZ = 0);
// Room `from`'s sectors' functions copied to room `to` (which has the same
// grid), their actions naming the items and cameras that were copied with
// it (old index -> new index) turned to the copies.
void CopyRoomFunctions(SectorFunctionsDocument& doc, uint16_t from, uint16_t to,
                       const std::map<int, int>& items, const std::map<int, int>& cameras);
// Room `room` deleted: its sectors' functions go, later rooms move down one.
void DeleteRoomFunctions(SectorFunctionsDocument& doc, uint16_t room);

// ---- what the room editor's panel shows and sets for one sector

struct SectorSettings {
    std::optional<TriggerSetup> Trigger;
    bool Kills = false;
    int ClimbWalls = 0; // Climb* bits; TR2 and TR3
    bool MonkeySwing = false; // TR3
    bool operator==(const SectorSettings&) const;
};

SectorSettings SettingsOfSector(const SectorFunctionsDocument& doc, uint16_t room, uint16_t sector);
// Sets what differs; returns the undo step's name for it (a Polish noun
// phrase), empty when nothing changed. A trigger without actions is stored
// only when its own item's word ends it (switch, key, pickup).
std::string ApplySectorSettings(SectorFunctionsDocument& doc, uint16_t room, uint16_t sector,
                                const SectorSettings& settings);

// ---- what the room editor's views mark on a room's sectors

struct SectorFunctionMark {
    bool Trigger = false, Kills = false, Climb = false, Monkey = false;
    bool TriggersSelected = false; // names the selected item, as action or own item
};

// One mark per sector of the room (0-based, `sectors` of them); selectedItem
// -1 when no item is selected.
std::vector<SectorFunctionMark> FunctionMarksOfRoom(const SectorFunctionsDocument& doc,
                                                    uint16_t room, std::size_t sectors,
                                                    int selectedItem);
