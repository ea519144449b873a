/*
 * Records changes to the project as differences and plays them back in either direction. BeginStep
 * copies the state before a change, CommitStep compares it with the project afterwards, and Apply
 * writes one side of the stored pairs back. In those pairs index 0 is the state before and index 1
 * the state after. Steps below Done are in effect and those from Done on can be redone, so undo
 * and redo just move that boundary. SavedAt is a position on the same scale, and CommitStep has to
 * keep it true when it drops or merges steps.
 */
#include "undo_history.h"

#include <algorithm>
#include <cstring>

namespace {

// The result starts uninitialised and is later compared byte by byte, so each field of RoomHead
// must be filled here. A field added to the struct needs a line here and one in SetHead, or its
// change is not restored.
RoomHead HeadOf(const Room& room) {
    RoomHead h;
    h.MapX = room.MapX;
    h.MapZ = room.MapZ;
    h.Name = room.Name;
    h.DefaultFloor = room.DefaultFloor;
    h.DefaultCeiling = room.DefaultCeiling;
    std::memcpy(h.DefaultTextures, room.DefaultTextures, sizeof h.DefaultTextures);
    h.RoomLight = room.RoomLight;
    h.ItemLight = room.ItemLight;
    h.Water = room.Water;
    h.WindRain = room.WindRain;
    h.Swamp = room.Swamp;
    h.Sky = room.Sky;
    std::memcpy(h.Reserved, room.Reserved, sizeof h.Reserved);
    h.SectorsZ = room.Grid.SectorsZ;
    h.SectorsX = room.Grid.SectorsX;
    h.PortalCount = room.PortalCount;
    std::memcpy(h.Portals, room.Portals, sizeof h.Portals);
    h.FlipBase = room.FlipBase;
    h.FlipSlot = room.FlipSlot;
    return h;
}

// Writes back what HeadOf read. The sectors and the thumbnail stay as they are: Apply restores the
// sectors, and the thumbnail is left to whoever shows the project.
void SetHead(Room& room, const RoomHead& h) {
    room.MapX = h.MapX;
    room.MapZ = h.MapZ;
    room.Name = h.Name;
    room.DefaultFloor = h.DefaultFloor;
    room.DefaultCeiling = h.DefaultCeiling;
    std::memcpy(room.DefaultTextures, h.DefaultTextures, sizeof h.DefaultTextures);
    room.RoomLight = h.RoomLight;
    room.ItemLight = h.ItemLight;
    room.Water = h.Water;
    room.WindRain = h.WindRain;
    room.Swamp = h.Swamp;
    room.Sky = h.Sky;
    std::memcpy(room.Reserved, h.Reserved, sizeof h.Reserved);
    room.Grid.SectorsZ = h.SectorsZ;
    room.Grid.SectorsX = h.SectorsX;
    room.PortalCount = h.PortalCount;
    std::memcpy(room.Portals, h.Portals, sizeof room.Portals);
    room.FlipBase = h.FlipBase;
    room.FlipSlot = h.FlipSlot;
}

ProjectHead HeadOf(const Project& project) {
    ProjectHead h;
    h.Description = project.Description;
    h.Comment = project.Comment;
    h.BaseLevelPath = project.BaseLevelPath;
    h.ItemsPath = project.ItemsPath;
    h.MeshPath = project.MeshPath;
    h.OutputPath = project.OutputPath;
    h.CurrentRoom = project.CurrentRoom;
    h.RoomCount = project.RoomCount;
    return h;
}

// RoomCount decides which slots are in use. What those slots hold comes from the room changes of
// the same step.
void SetHead(Project& project, const ProjectHead& h) {
    project.Description = h.Description;
    project.Comment = h.Comment;
    project.BaseLevelPath = h.BaseLevelPath;
    project.ItemsPath = h.ItemsPath;
    project.MeshPath = h.MeshPath;
    project.OutputPath = h.OutputPath;
    project.CurrentRoom = h.CurrentRoom;
    project.RoomCount = h.RoomCount;
}

// The packed heads have no padding, so their bytes are their contents.
template <typename T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compares a room with its earlier copy. The result has null Heads and no Sectors when nothing
// differs, which is how CommitStep knows to leave the room out.
RoomChange Difference(int slot, const Room& before, const Room& after) {
    RoomChange change;
    change.Slot = slot;
    const RoomHead headBefore = HeadOf(before);
    const RoomHead headAfter = HeadOf(after);
    if (!Same(headBefore, headAfter)) {
        change.Heads.reset(new RoomHead[2]{headBefore, headAfter});
    }
    // Every sector slot either side uses: a resize changes the sectors of
    // both sizes.
    const int used = std::min<int>(
        MaxSectors, std::max(before.Grid.SectorsZ * before.Grid.SectorsX,
                             after.Grid.SectorsZ * after.Grid.SectorsX));
    // Going from 3 x 4 to 5 x 2 sectors compares slots 0 to 11, so the two slots that only the
    // larger size used can be restored too.
    for (int i = 0; i < used; ++i) {
        if (!Same(before.RoomSectors[i], after.RoomSectors[i]) ||
            !Same(before.Grid.Sectors[i], after.Grid.Sectors[i])) {
            change.Sectors.push_back(SectorChange{static_cast<uint16_t>(i), before.RoomSectors[i],
                                                  after.RoomSectors[i], before.Grid.Sectors[i],
                                                  after.Grid.Sectors[i]});
        }
    }
    return change;
}

// Assigns stored values instead of computing them, so the project must be in the state on the
// other side of the step. UndoProjectStep and RedoProjectStep see to that by walking the steps in
// order.
void Apply(const ProjectStep& step, Project& project, ItemsDocument* items, bool forward) {
    const int side = forward ? 1 : 0;
    // ItemsBefore and ItemsAfter are set together, so testing one is enough. Without a document to
    // write to, this part of the step is skipped.
    if (items != nullptr && step.ItemsBefore) {
        *items = forward ? *step.ItemsAfter : *step.ItemsBefore;
    }
    for (const RoomChange& change : step.Rooms) {
        Room& room = project.Rooms[change.Slot];
        if (change.Heads) {
            SetHead(room, change.Heads[side]);
        }
        for (const SectorChange& s : change.Sectors) {
            room.RoomSectors[s.Index] = forward ? s.After : s.Before;
            room.Grid.Sectors[s.Index] = forward ? s.AfterGrid : s.BeforeGrid;
        }
    }
    if (step.Heads) {
        SetHead(project, step.Heads[side]);
    }
}

// A step that changes the current room or the room count, such as adding a room, does not stay
// inside one room even if its room change names this slot.
bool OnlyRoom(const ProjectStep& step, int slot) {
    if (step.Heads && (step.Heads[0].CurrentRoom != step.Heads[1].CurrentRoom ||
                       step.Heads[0].RoomCount != step.Heads[1].RoomCount)) {
        return false;
    }
    return std::all_of(step.Rooms.begin(), step.Rooms.end(),
                       [slot](const RoomChange& c) { return c.Slot == slot; });
}

// Folds `next` into `last`: the room records and the head take the later
// state. Only steps without sector changes fold (the moves of one drag).
bool Fold(ProjectStep& last, ProjectStep& next) {
    // This test comes before anything is moved, so a refusal leaves both steps whole and
    // CommitStep can still append `next` as a step of its own.
    const auto hasSectors = [](const ProjectStep& s) {
        return std::any_of(s.Rooms.begin(), s.Rooms.end(),
                           [](const RoomChange& c) { return !c.Sectors.empty(); });
    };
    if (hasSectors(last) || hasSectors(next)) {
        return false;
    }
    if (next.ItemsAfter) {
        // The oldest state before and the newest state after are kept; what lay between is
        // dropped.
        if (!last.ItemsBefore) {
            last.ItemsBefore = std::move(next.ItemsBefore);
        }
        last.ItemsAfter = std::move(next.ItemsAfter);
    }
    for (RoomChange& change : next.Rooms) {
        auto found = std::find_if(last.Rooms.begin(), last.Rooms.end(),
                                  [&](const RoomChange& c) { return c.Slot == change.Slot; });
        if (found == last.Rooms.end()) {
            // The earlier step did not record this room, so the change comes over with its own
            // state before.
            last.Rooms.push_back(std::move(change));
        } else if (change.Heads) {
            if (found->Heads) {
                // Heads[0] stays. If one move takes MapX from 0 to 1 and the next from 1 to 2, the
                // merged step goes from 0 to 2 and one undo returns to 0.
                found->Heads[1] = change.Heads[1];
            } else {
                found->Heads = std::move(change.Heads);
            }
        }
    }
    if (next.Heads) {
        if (last.Heads) {
            last.Heads[1] = next.Heads[1];
        } else {
            last.Heads = std::move(next.Heads);
        }
    }
    return true;
}

// UndoText and RedoText return references, so the empty answer needs an object that outlives the
// call.
const std::string NoText;

} // namespace

// Call this before the change runs. A room the change touches but `slots` does not name goes
// unrecorded, and undo would leave it as changed.
PendingStep BeginStep(const Project& project, std::string text, std::vector<int> slots) {
    PendingStep pending;
    pending.Text = std::move(text);
    pending.Head = HeadOf(project);
    for (int slot : slots) {
        if (slot < 0 || slot >= MaxProjectRooms) {
            continue;
        }
        auto copy = std::make_unique<Room>(project.Rooms[slot]);
        copy->Thumbnail = IndexedImage{}; // the project's room owns the pixels
        pending.Rooms.emplace_back(slot, std::move(copy));
    }
    return pending;
}

PendingStep BeginStep(const Project& project, const ItemsDocument& items, std::string text,
                      std::vector<int> slots) {
    PendingStep pending = BeginStep(project, std::move(text), std::move(slots));
    // The whole document is copied here; CommitStep hands this copy on to the step if the document
    // changed and drops it otherwise.
    pending.Items = std::make_shared<const ItemsDocument>(items);
    return pending;
}

// Works in two stages: first it builds the step from the differences, then it adds the step to the
// history or folds it into the last one.
bool CommitStep(UndoHistory& history, const Project& project, PendingStep pending, int mergeKey,
                const ItemsDocument* items) {
    ProjectStep step;
    step.Text = std::move(pending.Text);
    step.MergeKey = mergeKey;
    // The document is compared only when it was given both to BeginStep and here.
    if (items != nullptr && pending.Items && !(*pending.Items == *items)) {
        step.ItemsBefore = std::move(pending.Items);
        step.ItemsAfter = std::make_shared<const ItemsDocument>(*items);
    }
    const ProjectHead headAfter = HeadOf(project);
    if (!Same(pending.Head, headAfter)) {
        step.Heads.reset(new ProjectHead[2]{pending.Head, headAfter});
    }
    for (auto& [slot, before] : pending.Rooms) {
        RoomChange change = Difference(slot, *before, project.Rooms[slot]);
        if (change.Heads || !change.Sectors.empty()) {
            step.Rooms.push_back(std::move(change));
        }
    }
    // Returning before the history is touched means that a command which changed nothing leaves
    // the undone steps available for redo.
    if (!step.Heads && step.Rooms.empty() && !step.ItemsBefore) {
        return false;
    }

    history.Steps.resize(history.Done); // what was undone cannot come back now
    // The saved state was among the steps just dropped. Saved at 5, undone to 3 and then changed,
    // SavedAt becomes -1, which no value of Done matches until the next save.
    if (history.SavedAt > static_cast<long>(history.Done)) {
        history.SavedAt = -1;
    }
    // Folding into the last step leaves Done as it is. If the project was saved at that position,
    // IsSaved would go on saying yes although the project has changed, so a new step is started
    // instead.
    const bool savedAtLast = history.SavedAt == static_cast<long>(history.Done);
    // After the resize above, the last element is the last step in effect. A merged step keeps its
    // first text and merge key.
    if (mergeKey != 0 && !history.Steps.empty() && !savedAtLast &&
        history.Steps.back().MergeKey == mergeKey && Fold(history.Steps.back(), step)) {
        return true;
    }
    history.Steps.push_back(std::move(step));
    history.Done = history.Steps.size();
    return true;
}

bool CanUndo(const UndoHistory& history) {
    return history.Done > 0;
}

// With five steps and Done at 3, undo takes Steps[2] and redo takes Steps[3].
bool CanRedo(const UndoHistory& history) {
    return history.Done < history.Steps.size();
}

const std::string& UndoText(const UndoHistory& history) {
    return CanUndo(history) ? history.Steps[history.Done - 1].Text : NoText;
}

const std::string& RedoText(const UndoHistory& history) {
    return CanRedo(history) ? history.Steps[history.Done].Text : NoText;
}

namespace {
// A step recorded without a text also gives the bare command.
std::string Caption(const char* command, const std::string& step) {
    return step.empty() ? std::string(command) : std::string(command) + ": " + step;
}
} // namespace

std::string UndoCaption(const UndoHistory& history) {
    return Caption("Cofnij", UndoText(history));
}

std::string RedoCaption(const UndoHistory& history) {
    return Caption("Ponów", RedoText(history));
}

bool UndoStaysInRoom(const UndoHistory& history, int slot) {
    return CanUndo(history) && OnlyRoom(history.Steps[history.Done - 1], slot);
}

bool RedoStaysInRoom(const UndoHistory& history, int slot) {
    return CanRedo(history) && OnlyRoom(history.Steps[history.Done], slot);
}

void UndoProjectStep(UndoHistory& history, Project& project, ItemsDocument* items) {
    if (!CanUndo(history)) {
        return;
    }
    // Done goes down first, so that it is the index of the step to take back.
    --history.Done;
    Apply(history.Steps[history.Done], project, items, false);
}

void RedoProjectStep(UndoHistory& history, Project& project, ItemsDocument* items) {
    if (!CanRedo(history)) {
        return;
    }
    // Here Done is already the index of the next step, so it goes up after the step is applied.
    Apply(history.Steps[history.Done], project, items, true);
    ++history.Done;
}

// Counts capacities rather than sizes, so space the vectors hold in reserve is included.
std::size_t HistoryBytes(const UndoHistory& history) {
    std::size_t bytes = history.Steps.capacity() * sizeof(ProjectStep);
    for (const ProjectStep& step : history.Steps) {
        bytes += step.Text.capacity() + step.Rooms.capacity() * sizeof(RoomChange);
        bytes += step.Heads ? 2 * sizeof(ProjectHead) : 0;
        for (const RoomChange& change : step.Rooms) {
            bytes += change.Heads ? 2 * sizeof(RoomHead) : 0;
            bytes += change.Sectors.capacity() * sizeof(SectorChange);
        }
    }
    return bytes;
}

// Stores a position, not a copy, so undoing past the save and redoing back to it counts as saved
// again.
void MarkSaved(UndoHistory& history) {
    history.SavedAt = static_cast<long>(history.Done);
}

bool IsSaved(const UndoHistory& history) {
    return history.SavedAt == static_cast<long>(history.Done);
}

void ClearHistory(UndoHistory& history) {
    history.Steps.clear();
    history.Steps.shrink_to_fit();
    history.Done = 0;
    // Equal to Done, so the project as it stands now counts as saved.
    history.SavedAt = 0;
}
