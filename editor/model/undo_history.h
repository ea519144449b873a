#pragma once

// The undo history of the project: every change is a step that keeps what it
// changed, before and after, and nothing else: the room records it touched
// apart from their sectors, the sectors that differ, the six texts and the
// room count and current room when they changed. A sector edit of a 32 x 32
// room thus keeps a few hundred bytes, not the room nor the project.
//
// A change is recorded by taking a PendingStep of the rooms it may touch
// before it runs and committing it afterwards; the step is the difference.
// The history knows the step at which the project was last saved, so
// "unsaved changes" is simply "not at that step".

#include "items_document.h"
#include "project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#pragma pack(push, 1)
// A room record without its thumbnail and sectors.
struct RoomHead {
    int32_t MapX;
    int32_t MapZ;
    ShortString<20> Name;
    uint8_t DefaultFloor;
    uint8_t DefaultCeiling;
    int32_t DefaultTextures[10];
    uint8_t RoomLight;
    int32_t ItemLight;
    uint8_t Water;
    uint8_t WindRain;
    uint8_t Swamp;
    uint8_t Sky;
    uint8_t Reserved[2];
    uint16_t SectorsZ;
    uint16_t SectorsX;
    int32_t PortalCount;
    PortalView Portals[MaxPortalViews];
    uint8_t FlipBase;
    uint8_t FlipSlot;
};

// The project's six texts, the current room and the room count.
struct ProjectHead {
    ShortString<100> Description;
    ShortString<250> Comment;
    ShortString<100> BaseLevelPath;
    ShortString<100> ItemsPath;
    ShortString<100> MeshPath;
    ShortString<100> OutputPath;
    uint8_t CurrentRoom;
    uint8_t RoomCount;
};
#pragma pack(pop)

struct SectorChange {
    uint16_t Index;
    RoomSector Before, After;
    LevelSector BeforeGrid, AfterGrid;
};

struct RoomChange {
    int Slot = 0; // 0-based
    std::unique_ptr<RoomHead[]> Heads; // before and after; null when unchanged
    std::vector<SectorChange> Sectors;
};

struct ProjectStep {
    std::string Text; // what the step did, in the editor's words
    std::unique_ptr<ProjectHead[]> Heads; // before and after; null when unchanged
    std::vector<RoomChange> Rooms;
    int MergeKey = 0; // consecutive steps with the same key other than 0 merge
    // The items document before and after, when the step changed it.
    std::shared_ptr<const ItemsDocument> ItemsBefore, ItemsAfter;
};

struct UndoHistory {
    std::vector<ProjectStep> Steps;
    std::size_t Done = 0;   // steps 0..Done-1 are in effect
    long SavedAt = 0;       // Done when the project was last saved; -1 when gone
};

// The state of a change about to be made: copies of the rooms it may touch.
struct PendingStep {
    std::string Text;
    ProjectHead Head{};
    std::vector<std::pair<int, std::unique_ptr<Room>>> Rooms;
    std::shared_ptr<const ItemsDocument> Items; // null when the change leaves it alone
};

// Copies what a change may alter: the project head and the given room slots
// (0-based; slots outside the project are left out).
PendingStep BeginStep(const Project& project, std::string text, std::vector<int> slots);

// Records the difference between the pending copies and the project as a
// step; nothing when nothing changed. A step whose merge key equals the last
// step's (and is not 0) is folded into it, unless the project was saved
// since. Steps that were undone are dropped. True when the history grew or
// the last step changed.
bool CommitStep(UndoHistory& history, const Project& project, PendingStep pending,
                int mergeKey = 0, const ItemsDocument* items = nullptr);

// The same for a change that may alter the items document as well: the step
// keeps the document before and after when it changed.
PendingStep BeginStep(const Project& project, const ItemsDocument& items, std::string text,
                      std::vector<int> slots);

bool CanUndo(const UndoHistory& history);
bool CanRedo(const UndoHistory& history);
const std::string& UndoText(const UndoHistory& history); // empty when none
const std::string& RedoText(const UndoHistory& history);

// The undo and redo commands' captions: "Cofnij: przesunięcie pomieszczenia",
// or the bare "Cofnij" / "Ponów" when there is no step. A step's text is a
// noun phrase in lower case ("edycja pomieszczenia"), so it reads after the
// colon; every caption of the editor is made here.
std::string UndoCaption(const UndoHistory& history);
std::string RedoCaption(const UndoHistory& history);

// The last step changes only the given room's sectors and record, so the
// room editor may undo it while that room stays open.
bool UndoStaysInRoom(const UndoHistory& history, int slot);
bool RedoStaysInRoom(const UndoHistory& history, int slot);

// Puts the project back to before the last step, or forward to after the
// next one. Only the project changes; ShowUndoneStep puts the windows in step.
// A step that changed the items document puts `items` back as well.
void UndoProjectStep(UndoHistory& history, Project& project, ItemsDocument* items = nullptr);
void RedoProjectStep(UndoHistory& history, Project& project, ItemsDocument* items = nullptr);

// The memory the history holds, for the tests and measurements.
std::size_t HistoryBytes(const UndoHistory& history);

void MarkSaved(UndoHistory& history);
bool IsSaved(const UndoHistory& history);
void ClearHistory(UndoHistory& history);
