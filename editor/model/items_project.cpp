/*
 * Keeps the placed items in step with the project that names their file: reads them after the
 * project opens, writes them before it is saved and lends unsaved edits to a build. Whether there
 * are edits is decided by comparing state.Items with state.ItemsAsSaved, so a read or a write of
 * the file has to bring the two level. state.ItemsPath remembers the document's file apart from
 * the project's own field, which may differ from it by the time of a save. Saving has to come
 * before the project file is written, because it may put a new path into the project.
 */
#include "items_project.h"

#include "build_inputs.h"
#include "items_triggers.h"
#include "project.h"
#include "windows1250.h"

#include "../../level/file_io.h"
#include "../../level/level_image.h"

#include <filesystem>
#include <fstream>

namespace {

std::string Num(long long n) {
    return std::to_string(n);
}

// A document with a problem opens as a new project's: the user sees the
// message, and the file is not touched unless the items are changed.
void StartAfresh(Editor& editor) {
    editor.state.Items = NewItemsDocument(editor.project);
    // Both copies are equal from here on, so a save writes nothing and a build reads the file it
    // names until an edit is made.
    editor.state.ItemsAsSaved = editor.state.Items;
}

std::string DefaultItemsPath(const std::string& projectPath) {
    std::filesystem::path path(projectPath);
    path.replace_extension(".itm");
    return path.string();
}

// Nothing but the player where the build would put her: a project without
// an items file needs none.
bool OnlyTheStartItem(const ItemsDocument& items, const Project& project) {
    if (items.Items.size() != 1 || !items.Cameras.empty() || !items.Rooms.empty() ||
        !items.Links.empty() || !items.AddedFloorData.empty())
        return false;
    const PlacedItem& lara = items.Items[0];
    // The default item is what NewItemsDocument puts in while there is no room for her to stand
    // in.
    if (lara == PlacedItem{})
        return true;
    // The range test comes first because the room number indexes project.Rooms. A difference from
    // the start place, even one unit of X, makes the document worth a file.
    return lara.Room >= 0 && lara.Room < project.RoomCount &&
           lara == StartItem(project.Rooms[lara.Room], lara.Room);
}

} // namespace

std::optional<ItemsForm> BaseLevelItemsForm(const std::string& baseLevelPath) {
    std::ifstream file(baseLevelPath, std::ios::binary);
    uint32_t word = 0;
    // A file that cannot be opened and one shorter than four bytes both end here, as a failed
    // read.
    if (!file.read(reinterpret_cast<char*>(&word), sizeof word))
        return std::nullopt;
    // TR1 Gold shares TR1's version word and form.
    switch (word) {
    case VersionWordTr1:
        return ItemsForm::Tr1;
    case VersionWordTr2:
    case VersionWordTr3a:
    case VersionWordTr3b:
        return ItemsForm::Tr2;
    default:
        return std::nullopt;
    }
}

PlacedItem StartItem(const Room& room, int index) {
    const SectorGrid& grid = room.Grid;
    // The second sector each way is the first one inside the border; a room one sector wide falls
    // back to index 0.
    const int x = std::min<int>(1, std::max(0, grid.SectorsX - 1));
    const int z = std::min<int>(1, std::max(0, grid.SectorsZ - 1));
    // Sectors are stored column by column along z: with SectorsZ 8, x 1 and z 1 give 1 * 8 + 1 =
    // 9.
    const std::size_t sector = static_cast<std::size_t>(x) * grid.SectorsZ + z;
    PlacedItem lara;
    lara.Type = 0;
    lara.Room = static_cast<int16_t>(index);
    lara.X = static_cast<int32_t>(RoomWorldX(room) + 1536);
    lara.Z = static_cast<int32_t>(RoomWorldZ(room) + 1536);
    // Floor counts steps of 256 units, so a Floor of -4 gives Y -1024. An index past the stored
    // sectors gives height 0 instead of a read beyond them.
    lara.Y = sector < std::size(grid.Sectors) ? grid.Sectors[sector].Floor * 256 : 0;
    return lara;
}

ItemsDocument NewItemsDocument(const Project& project) {
    ItemsDocument document;
    // CurrentRoom counts from 1, and a lower value is taken as room 1. In a project without rooms
    // that is already above RoomCount, which leads to the default item.
    const int current = std::max(1, static_cast<int>(project.CurrentRoom));
    if (current <= project.RoomCount)
        document.Items.push_back(StartItem(project.Rooms[current - 1], current - 1));
    else
        document.Items.push_back(PlacedItem{}); // placed with the first room
    return document;
}

void ResetItemsDocument(Editor& editor) {
    // With the path gone, the next save settles on a path afresh and does not write over the
    // previous project's file.
    editor.state.ItemsPath.clear();
    StartAfresh(editor);
}

void OpenItemsDocument(Editor& editor) {
    const std::string path = ProjectText(editor.project.ItemsPath);
    // The path is kept even if the reading below fails, so later edits are saved to the same file.
    editor.state.ItemsPath = path;
    // Done first so that each early return below leaves a valid document in place of the previous
    // project's items.
    StartAfresh(editor);
    if (path.empty() || !FileExists(path))
        return;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const IoError& error) {
        editor.ui.ShowMessage("Nie można odczytać pliku obiektów " + path + ": " + error.what());
        return;
    }
    // The base level settles the form; when it cannot tell, the form is guessed from the bytes
    // themselves.
    const std::optional<ItemsForm> base =
        BaseLevelItemsForm(ProjectText(editor.project.BaseLevelPath));
    const ItemsForm form = base ? *base : GuessItemsForm(bytes.data(), bytes.size());
    ItemsReadResult read = ReadItemsFile(bytes.data(), bytes.size(), form);
    if (!read.Problem.empty()) {
        editor.ui.ShowMessage("Nie można użyć pliku obiektów " + path + ": " + read.Problem +
                              ". Plik pozostanie bez zmian, dopóki obiekty nie zostaną "
                              "zmienione i projekt zapisany.");
        return;
    }
    editor.state.Items = std::move(read.Document);
    editor.state.ItemsAsSaved = editor.state.Items;
    const std::vector<std::string> outside =
        EntriesOutsideRooms(editor.state.Items, editor.project.RoomCount);
    if (!outside.empty()) {
        std::string text = "Plik obiektów " + path + " wymienia pomieszczenia, których projekt "
                           "nie ma; te wpisy zostają bez zmian:";
        for (const std::string& line : outside)
            text += "\n" + line;
        editor.ui.ShowMessage(text);
    }
}

bool SaveItemsDocument(Editor& editor, const std::string& projectPath) {
    EditorState& state = editor.state;
    if (state.Items == state.ItemsAsSaved)
        return false;
    const std::string named = ProjectText(editor.project.ItemsPath);
    // ItemsAsSaved is left alone here, so the items still count as changed and the test is made
    // again at the next save.
    if (named.empty() && OnlyTheStartItem(state.Items, editor.project))
        return false;
    // The project's field wins over the remembered path; if the field is empty, a remembered path
    // is still used.
    if (!named.empty())
        state.ItemsPath = named;
    if (state.ItemsPath.empty()) {
        const std::string path = DefaultItemsPath(projectPath);
        // Tested before the state or the project is altered, so the throw leaves both without a
        // path.
        if (path.size() > 100)
            throw IoError("Plik obiektów " + path +
                          ": projekt przechowuje ścieżkę pliku obiektów do 100 znaków");
        state.ItemsPath = path;
        SetProjectText(editor.project.ItemsPath, path);
        ShowBuildInputs(editor.ui, ProjectBuildInputs(editor.project));
    }
    // The project may name another base level than when the items were read. One that gives no
    // form leaves the document's form as it was.
    if (const auto base = BaseLevelItemsForm(ProjectText(editor.project.BaseLevelPath)))
        state.Items.Form = *base;
    WriteFileAtomically(state.ItemsPath, ItemsFileBytes(state.Items));
    // Reached only when the write did not throw; after a failed write the items still count as
    // changed.
    state.ItemsAsSaved = state.Items;
    return true;
}

// The result points into the editor's own state and not to a copy, so later edits show through it
// and it must not outlive the editor.
const ItemsDocument* ItemsForBuild(const Editor& editor, const std::string& buildItemsPath) {
    const EditorState& state = editor.state;
    if (state.Items == state.ItemsAsSaved)
        return nullptr;
    if (state.ItemsPath.empty()) {
        // A path of nothing but blanks, tabs or line ends counts as naming no file.
        const bool namesNone =
            buildItemsPath.find_first_not_of(" \t\r\n") == std::string::npos;
        return namesNone && !OnlyTheStartItem(state.Items, editor.project) ? &state.Items : nullptr;
    }
    // Equal text settles it without asking SameFile, which is left for paths spelled differently.
    const bool itsFile =
        buildItemsPath == state.ItemsPath || SameFile(buildItemsPath, state.ItemsPath);
    return itsFile ? &state.Items : nullptr;
}

std::vector<std::string> EntriesOutsideRooms(const ItemsDocument& document, int roomCount) {
    std::vector<std::string> lines;
    // Expects a number counted from 0: with three rooms, 0 to 2 are inside. Items and cameras hold
    // such numbers and get 1 added for the message.
    const auto outside = [roomCount](long long room) { return room < 0 || room >= roomCount; };
    for (std::size_t i = 0; i < document.Items.size(); ++i)
        if (outside(document.Items[i].Room))
            lines.push_back("obiekt " + Num(long(i)) + " (typ " + Num(document.Items[i].Type) +
                            ") w pomieszczeniu " + Num(document.Items[i].Room + 1));
    // A current's target keeps a strength in its room word: it is in no room.
    const std::vector<char> sinks = SinkCameraFlags(document);
    for (std::size_t i = 0; i < document.Cameras.size(); ++i)
        if (!sinks[i] && outside(document.Cameras[i].Room))
            lines.push_back("kamera " + Num(long(i)) + " w pomieszczeniu " +
                            Num(document.Cameras[i].Room + 1));
    // Here the position in the list is the room number, so the entries past the room count are the
    // ones outside: with three rooms the first is index 3, reported as room 4.
    for (std::size_t r = roomCount < 0 ? 0 : std::size_t(roomCount); r < document.Rooms.size();
         ++r) {
        const RoomContents& room = document.Rooms[r];
        if (!room.Lights.empty() || !room.Statics.empty())
            lines.push_back("światła (" + Num(long(room.Lights.size())) +
                            ") i obiekty statyczne (" + Num(long(room.Statics.size())) +
                            ") pomieszczenia " + Num(long(r + 1)));
    }
    // Links count rooms from 1, so 1 is taken off for the test and the number is shown as it
    // stands.
    for (const SectorLink& link : document.Links)
        if (outside(link.Room - 1))
            lines.push_back("dane podłogi sektora " + Num(link.Sector) + " w pomieszczeniu " +
                            Num(link.Room));
    return lines;
}
