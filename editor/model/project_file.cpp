#include "project_file.h"

#include "build_inputs.h"
#include "flip_rooms.h"
#include "room_operations.h"
#include "windows1250.h"

#include "../../images/zolgraph.h"
#include "../../level/file_io.h"
#include "../../level/read_place.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <memory>

#ifndef _WIN32
#include <unistd.h>
#endif

// The file stores these records raw.
static_assert(sizeof(RoomSector) == 102);
static_assert(sizeof(PortalView) == 19);
static_assert(sizeof(LevelSector) == 8);
static_assert(sizeof(SectorGrid) == 8196);

namespace {

const char Magic[17] = {16,  'Q', 'u', 'i', 'l', 'l', 'a', 'n', ' ',
                        'V', 'd', 'l', ' ', 'f', 'i', 'l', 'e'};
constexpr uint8_t WrittenVersion = 3;
constexpr std::size_t PaddingBytes = 40;
// The first byte of the file's end padding holds the build choices: bit 0
// real navigation data. Every version of the editor skips the padding
// unread, so a project that uses a choice still opens in the older ones, and
// one that uses none keeps the zero bytes it always had.
constexpr uint8_t ChoiceNavigation = 0x01;
// The first two bytes of a room record's end padding hold its flip link: the
// 1-based number of the base it is the partner of (0 for none) and its flip
// slot. Older versions skip the padding as well: they open such a project
// with the partner as a room of its own in the base's place, and save it
// without the link.
constexpr std::size_t FlipLinkBytes = 2;
// A bound on the bytes of a project file: its header and every room record
// take no more room than the Project record holds them in, but for each
// room's padding and count fields.
constexpr std::size_t LargestProjectFile =
    sizeof(Project) + (MaxProjectRooms + 1) * (PaddingBytes + 64) + 4096;

// What each version of the file carries beyond version 1. Versions 0 and 1
// read alike, as do 3 and above.
struct FileVersion {
    bool ItemsAndMeshPaths; // header: ItemsPath, MeshPath (3)
    bool OutputPath;        // header: OutputPath (2, 3)
    bool WindRainAndSwamp;  // room: WindRain, Swamp (2, 3)
    bool SkyAndReserved;    // room: Sky and the two reserved bytes (3)
};

FileVersion VersionLayout(uint8_t version) {
    const int v = std::clamp<int>(version, 1, 3);
    return FileVersion{v >= 3, v >= 2, v >= 2, v >= 3};
}

// Raised for a file whose counts do not fit the Project; the user sees the
// same message as for a wrong magic.
struct RefusedFile {};

// Reads a part of the file; a short read says, on a line of its own, which
// part and where it starts.
template <typename Read> void InPart(const ByteReader& r, const std::string& part, Read read) {
    const std::size_t from = r.Pos;
    try {
        read();
    } catch (const IoError& e) {
        throw IoError(std::string(e.what()) + "\n" +
                      AboutFile(r.Name, part + " (from byte " + GroupedNumber(from) +
                                            "): the file ends at " + GroupedNumber(r.Size)));
    }
}

template <std::size_t N> void ReadString(ByteReader& r, ShortString<N>& s) {
    ReadBytes(r, &s, sizeof s);
}

void ReadRoom(ByteReader& r, const FileVersion& layout, Room& room) {
    room.MapX = ReadValue<int32_t>(r);
    room.MapZ = ReadValue<int32_t>(r);
    ReadString(r, room.Name);
    room.DefaultFloor = ReadValue<uint8_t>(r);
    room.DefaultCeiling = ReadValue<uint8_t>(r);
    // Only the low 16 bits are stored; -1 comes back as 65535.
    for (int32_t& texture : room.DefaultTextures)
        texture = ReadValue<uint16_t>(r);
    room.RoomLight = ReadValue<uint8_t>(r);
    room.ItemLight = ReadValue<int32_t>(r);
    room.Water = ReadValue<uint8_t>(r);
    if (layout.WindRainAndSwamp) {
        room.WindRain = ReadValue<uint8_t>(r);
        room.Swamp = ReadValue<uint8_t>(r);
    }
    if (layout.SkyAndReserved) {
        room.Sky = ReadValue<uint8_t>(r);
        ReadBytes(r, room.Reserved, sizeof room.Reserved);
    }
    room.Grid.SectorsZ = ReadValue<uint16_t>(r);
    room.Grid.SectorsX = ReadValue<uint16_t>(r);
    if (room.Grid.SectorsZ > MaxRoomSide || room.Grid.SectorsX > MaxRoomSide)
        throw RefusedFile{};
    const std::size_t sectors = std::size_t{room.Grid.SectorsZ} * room.Grid.SectorsX;
    ReadBytes(r, room.Grid.Sectors, sectors * sizeof(LevelSector));
    ReadBytes(r, room.RoomSectors, sectors * sizeof(RoomSector));
    room.PortalCount = ReadValue<int32_t>(r);
    if (room.PortalCount < 0 || room.PortalCount > MaxPortalViews)
        throw RefusedFile{};
    ReadBytes(r, room.Portals, std::size_t(room.PortalCount) * sizeof(PortalView));
    room.FlipBase = ReadValue<uint8_t>(r);
    room.FlipSlot = ReadValue<uint8_t>(r);
    SkipBytes(r, PaddingBytes - FlipLinkBytes);
}

// The whole file after the magic and version byte, into a zeroed Project.
void ReadProject(ByteReader& r, const FileVersion& layout, Project& project) {
    InPart(r, "the header", [&] {
        ReadString(r, project.Description);
        ReadString(r, project.Comment);
        ReadString(r, project.BaseLevelPath);
        if (layout.ItemsAndMeshPaths) {
            ReadString(r, project.ItemsPath);
            ReadString(r, project.MeshPath);
        }
        if (layout.OutputPath)
            ReadString(r, project.OutputPath);
        project.CurrentRoom = ReadValue<uint8_t>(r);
        project.RoomCount = ReadValue<uint8_t>(r);
    });
    if (project.RoomCount > MaxProjectRooms)
        throw RefusedFile{};
    if (project.RoomCount == 0)
        project.CurrentRoom = 1;
    else if (project.CurrentRoom < 1 || project.CurrentRoom > project.RoomCount)
        throw RefusedFile{};
    for (int i = 0; i < project.RoomCount; ++i)
        InPart(r, "room " + std::to_string(i + 1),
               [&] { ReadRoom(r, layout, project.Rooms[i]); });
    // A damaged link would pair rooms the editor cannot show as a pair.
    DropBrokenFlipLinks(project);
    InPart(r, "the choices after the rooms", [&] {
        const uint8_t choices = ReadValue<uint8_t>(r);
        project.Navigation = (choices & ChoiceNavigation) ? 1 : 0;
        SkipBytes(r, PaddingBytes - 1);
    });
}

template <std::size_t N> void WriteString(ByteWriter& w, const ShortString<N>& s) {
    WriteBytes(w, &s, sizeof s);
}

void WriteRoom(ByteWriter& w, const Room& room) {
    // Exactly what ReadRoom accepts: a file the editor cannot open again is
    // not written at all.
    const std::size_t sectors = std::size_t{room.Grid.SectorsZ} * room.Grid.SectorsX;
    if (room.Grid.SectorsZ > MaxRoomSide || room.Grid.SectorsX > MaxRoomSide ||
        room.PortalCount < 0 || room.PortalCount > MaxPortalViews)
        throw IoError("Room " + ProjectText(room.Name) + " is larger than a room can be");
    WriteValue(w, room.MapX);
    WriteValue(w, room.MapZ);
    WriteString(w, room.Name);
    WriteValue(w, room.DefaultFloor);
    WriteValue(w, room.DefaultCeiling);
    for (int32_t texture : room.DefaultTextures)
        WriteValue(w, static_cast<uint16_t>(texture));
    WriteValue(w, room.RoomLight);
    WriteValue(w, room.ItemLight);
    WriteValue(w, room.Water);
    WriteValue(w, room.WindRain);
    WriteValue(w, room.Swamp);
    WriteValue(w, room.Sky);
    WriteBytes(w, room.Reserved, sizeof room.Reserved);
    WriteValue(w, room.Grid.SectorsZ);
    WriteValue(w, room.Grid.SectorsX);
    WriteBytes(w, room.Grid.Sectors, sectors * sizeof(LevelSector));
    WriteBytes(w, room.RoomSectors, sectors * sizeof(RoomSector));
    WriteValue(w, room.PortalCount);
    WriteBytes(w, room.Portals, std::size_t(room.PortalCount) * sizeof(PortalView));
    WriteValue(w, room.FlipBase);
    WriteValue(w, room.FlipBase ? room.FlipSlot : uint8_t{0});
    WriteZeros(w, PaddingBytes - FlipLinkBytes);
}

bool SamePath(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// Most recent first; a path already listed (in any letter case) moves to the
// front, a new one pushes out the sixth entry.
void RememberRecentFile(std::vector<std::string>& list, const std::string& path) {
    const auto found = std::find_if(
        list.begin(), list.end(), [&](const std::string& entry) { return SamePath(entry, path); });
    if (found != list.end()) {
        list.erase(found);
        list.insert(list.begin(), path);
        return;
    }
    list.insert(list.begin(), path);
    if (list.size() > 5)
        list.erase(list.begin() + 5);
}

void SaveRecentFiles(const EditorState& state) {
    const std::string path = ConfigFilePath(state);
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    std::string text;
    for (const std::string& entry : state.RecentFiles)
        text += entry + "\r\n";
    WriteFileAtomically(path, text.data(), text.size());
}

bool DirectoryIsWritable(const std::string& dir) {
#ifdef _WIN32
    (void)dir;
    return true;
#else
    return access(dir.empty() ? "." : dir.c_str(), W_OK) == 0;
#endif
}

} // namespace

std::string ConfigFilePath(const EditorState& state) {
    return ConfigFilePath(state, DirectoryIsWritable(state.ProgramDir));
}

std::string ConfigFilePath(const EditorState& state, bool programDirWritable) {
    if (programDirWritable)
        return state.ProgramDir + "config.cnf";
    // An installed program's directory is read-only: keep the list per user.
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        return state.ProgramDir + "config.cnf";
    return (base / "vorandel" / "config.cnf").string();
}

void LoadRecentFiles(EditorState& state) {
    LoadRecentFiles(state, DirectoryIsWritable(state.ProgramDir));
}

void LoadRecentFiles(EditorState& state, bool programDirWritable) {
    state.RecentFiles.clear();
    // The list last written wins; before the first save from a read-only
    // program directory, that directory's own list is the one to show.
    std::string path = ConfigFilePath(state, programDirWritable);
    if (!FileExists(path))
        path = state.ProgramDir + "config.cnf";
    if (!FileExists(path))
        return;
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const IoError&) {
        // The list is a convenience: an unreadable one must not stop the editor.
        return;
    }
    // Line by line, blank lines included: each is an entry of the menu. Only
    // the end of the last line does not start another one.
    std::string line;
    auto finishLine = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        state.RecentFiles.push_back(line);
        line.clear();
    };
    for (uint8_t byte : bytes) {
        if (byte == '\n')
            finishLine();
        else
            line.push_back(static_cast<char>(byte));
    }
    if (!line.empty())
        finishLine();
}

namespace {

// Saving over the editor's data files or the files the project builds from
// would lose them.
void RefuseSavingOverAnInput(const Editor& editor) {
    const BuildInputs built = ProjectBuildInputs(editor.project);
    const std::string refusal = OutputReplacesAProtectedFile(
        "project file", editor.state.ProjectPath,
        {{"base level", built.BaseLevel}, {"items file", built.Items}, {"mesh file", built.Mesh}},
        editor.state.ProgramDir);
    if (!refusal.empty())
        throw IoError(refusal);
}

} // namespace

void SaveProject(Editor& editor) {
    const Project& project = editor.project;
    WindowServices& ui = editor.ui;
    RefuseSavingOverAnInput(editor);
    try {
        ui.SetProgress(10);
        ByteWriter w;
        WriteBytes(w, Magic, sizeof Magic);
        WriteValue(w, WrittenVersion);
        WriteString(w, project.Description);
        WriteString(w, project.Comment);
        WriteString(w, project.BaseLevelPath);
        WriteString(w, project.ItemsPath);
        WriteString(w, project.MeshPath);
        WriteString(w, project.OutputPath);
        WriteValue(w, project.CurrentRoom);
        WriteValue(w, project.RoomCount);
        ui.SetProgress(30);
        for (int i = 0; i < project.RoomCount && i < MaxProjectRooms; ++i)
            WriteRoom(w, project.Rooms[i]);
        ui.SetProgress(100);
        WriteValue(w, static_cast<uint8_t>(project.Navigation ? ChoiceNavigation : 0));
        WriteZeros(w, PaddingBytes - 1);
        // A failed write leaves the previous file as it was.
        WriteFileAtomically(editor.state.ProjectPath, w.Bytes);
        MarkSaved(editor.state.History);

        // Only a project that is safely on disk enters the list.
        RememberRecentFile(editor.state.RecentFiles, editor.state.ProjectPath);
        try {
            SaveRecentFiles(editor.state);
        } catch (const IoError& e) {
            // The menu must match the list in memory, or an entry would open
            // another file than its caption names.
            ui.RefreshRecentMenu();
            throw RecentFilesNotSaved(e.what());
        }
        ui.RefreshRecentMenu();
        ui.SetProgress(0);
    } catch (...) {
        ui.SetProgress(0);
        throw;
    }
}

namespace {

// Where a project file is parsed. A file that fails must leave the open
// project exactly as it was, so it is parsed into a Project of its own,
// copied over the open one once everything was read. An open project without
// rooms, though, is all head (its room slots are zero): the file is then
// parsed straight into it, with the head kept aside to put back should the
// file fail, so that a headless command or a first Open copies no project of
// megabytes twice.
class ProjectTarget {
  public:
    explicit ProjectTarget(Project& open) : open_(open) {
        if (open.RoomCount == 0) {
            std::memcpy(head_, static_cast<const void*>(&open), HeadBytes);
            std::memset(static_cast<void*>(&open), 0, HeadBytes);
            open.CurrentRoom = 1; // as in an empty project, until the file says
        } else {
            own_ = NewProject();
        }
    }
    ~ProjectTarget() {
        if (!own_ && !adopted_)
            PutBack();
    }
    ProjectTarget(const ProjectTarget&) = delete;
    ProjectTarget& operator=(const ProjectTarget&) = delete;

    // A zeroed Project to parse into.
    Project& Parsed() { return own_ ? *own_ : open_; }

    // Makes the parsed project the open one, the one it replaces released.
    void Adopt(Editor& editor) {
        adopted_ = true;
        if (own_) {
            // Both records are zero past their rooms in use, so copying the
            // head and the loaded rooms gives the same bytes as copying the
            // whole record.
            ClearProject(editor);
            const std::size_t rooms = std::min<std::size_t>(own_->RoomCount, MaxProjectRooms);
            std::memcpy(static_cast<void*>(&open_), static_cast<const void*>(own_.get()),
                        HeadBytes + rooms * sizeof(Room));
            return;
        }
        // Released as the roomless project it replaces.
        const uint8_t rooms = open_.RoomCount;
        open_.RoomCount = 0;
        ReleaseProject(editor);
        open_.RoomCount = rooms;
    }

  private:
    static constexpr std::size_t HeadBytes = offsetof(Project, Rooms);

    // The rooms a failed file left half read are zero again, the head is as
    // it was.
    void PutBack() {
        const std::size_t rooms = std::min<std::size_t>(open_.RoomCount, MaxProjectRooms);
        std::memset(static_cast<void*>(open_.Rooms), 0, rooms * sizeof(Room));
        std::memcpy(static_cast<void*>(&open_), head_, HeadBytes);
    }

    Project& open_;
    std::unique_ptr<Project> own_;
    unsigned char head_[HeadBytes] = {};
    bool adopted_ = false;
};

} // namespace

bool LoadProject(Editor& editor) {
    WindowServices& ui = editor.ui;
    EditorState& state = editor.state;
    state.IgnoreNextMove = true;
    ui.SetProgress(10);
    const std::string path = state.ProjectPath;

    ProjectTarget target(editor.project);
    try {
        // Nothing after the largest project a file can hold is ever read.
        const FileView bytes(path, LargestProjectFile);
        ByteReader r{bytes.Data, bytes.Size, 0, path};
        char magic[sizeof Magic];
        uint8_t version = 0;
        InPart(r, "the signature and version", [&] {
            ReadBytes(r, magic, sizeof magic);
            version = ReadValue<uint8_t>(r);
        });
        ui.SetProgress(30);
        if (std::memcmp(magic, Magic, sizeof Magic) != 0) {
            ui.SetProgress(0);
            return false;
        }
        ReadProject(r, VersionLayout(version), target.Parsed());
    } catch (const RefusedFile&) {
        ui.SetProgress(0);
        return false;
    } catch (...) {
        ui.SetProgress(0);
        throw;
    }
    target.Adopt(editor);

    Project& project = editor.project;
    for (int i = 0; i < project.RoomCount; ++i) {
        // A headless command never shows the map: drawing its thumbnails
        // took a quarter of a headless build.
        if (ui.ShowsRoomMap())
            BuildThumbnail(project.Rooms[i]);
        ui.RoomListAppend(ProjectText(project.Rooms[i].Name));
    }
    ui.SetProgress(90);

    // The drag position follows the current room; a project without rooms
    // reads the empty first slot, (0, 0), so its next room goes one cell in.
    state.DragX = project.Current().MapX;
    state.DragZ = project.Current().MapZ;
    ui.RedrawMap();
    state.ProjectPath = path;
    ui.RoomListSelect(project.CurrentRoom - 1);
    ui.SetCaption("Quillan's Vorandel - " + path);
    ShowBuildInputs(ui, ProjectBuildInputs(project));
    ui.SetProgress(100);
    ui.SetProgress(0);
    return true;
}
