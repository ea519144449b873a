#include "build_driver.h"

#include "item_placement.h"

#include "base_level_check.h"
#include "boxes.h"
#include "flip_build.h"
#include "build_check.h"
#include "floor_dat.h"
#include "floor_data.h"
#include "navigation.h"
#include "project_check.h"
#include "room_geometry.h"
#include "tr2_forms.h"

#include "../editor/model/build_inputs.h"
#include "../editor/model/flip_rooms.h"
#include "../editor/model/items_project.h"
#include "../editor/model/project_file.h"
#include "../editor/model/room_overlaps.h"
#include "../level/file_io.h"
#include "../level/file_lock.h"
#include "../level/floor_data_list.h"
#include "../level/io_error.h"
#include "../level/items_file.h"
#include "../level/level_io.h"
#include "../level/mesh_file.h"
#include "../level/read_place.h"
#include "../level/room_flags.h"
#include "../level/side_files_parse.h"
#include "../level/sector_helpers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Trim(const std::string& text) {
    std::size_t from = 0, to = text.size();
    while (from < to && std::isspace(static_cast<unsigned char>(text[from])))
        ++from;
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1])))
        --to;
    return text.substr(from, to - from);
}

// The most portals a generated room may have.
constexpr int MaxRoomPortals = 20;

std::string RoomText(int roomNumber) {
    return "Room " + std::to_string(roomNumber);
}

uint8_t RoomFlagsLow(const Room& room) {
    uint8_t flags = 0;
    if (room.Water)
        flags |= RoomFlagWater;
    if (room.WindRain)
        flags |= RoomFlagWindRain;
    if (room.Swamp)
        flags |= RoomFlagSwamp;
    if (room.Sky)
        flags |= RoomFlagSky;
    return flags;
}

struct Corner {
    int64_t X, Y, Z;
};

void StorePortal(RoomPortal& portal, int normalAxis, int16_t normal, const Corner (&corners)[4],
                 int roomNumber, int p) {
    portal.Normal[normalAxis] = normal;
    for (int c = 0; c < 4; ++c) {
        const int64_t values[3] = {corners[c].X, corners[c].Y, corners[c].Z};
        for (int k = 0; k < 3; ++k) {
            if (values[k] < INT16_MIN || values[k] > INT16_MAX)
                throw IoError(RoomText(roomNumber) + ": portal " + std::to_string(p) +
                              " leaves the coordinate range -32768 to 32767");
            portal.Corners[c][k] = static_cast<int16_t>(values[k]);
        }
    }
}

// A side file named for the build that cannot be merged stops it: a level
// built without the items or meshes it names would lose them unnoticed. The
// message names the file, the next line why or that nothing was written.
[[noreturn]] void RefuseSideFile(const std::string& message, const std::string& detail) {
    throw IoError(message + "\n" + detail);
}

const char* const NotWritten = "The level was not written.";

// The items file's bytes as the build merges them: the editor's document when
// it holds edits of that file not yet saved (ItemsForBuild), else the file.
// `name` says where they come from, for the messages.
std::optional<std::vector<uint8_t>> ItemsBytes(const LevelImage& image, Editor& editor,
                                               const std::string& path, std::string& name) {
    WindowServices& ui = editor.ui;
    if (const ItemsDocument* edited = ItemsForBuild(editor, path)) {
        ItemsDocument document = *edited;
        // The form follows the base level, as when the project is saved.
        document.Form = FormOfLevelVersion(image.LevelVersion);
        name = Trim(path).empty() ? std::string(UnsavedItemsName) : path;
        return ItemsFileBytes(document);
    }
    name = path;
    if (Trim(path).empty())
        return std::nullopt;
    if (!ui.FileExists(path))
        RefuseSideFile("Items file " + PrintablePath(path) + " not found", NotWritten);
    const FileView file = ReadFileOfAtMost(path, LargestItemsFile(image.LevelVersion), "items file");
    return std::vector<uint8_t>(file.Data, file.Data + file.Size);
}

// Merges the optional items file; true when one was merged, `name` then says
// what. One that is missing or refused stops the build.
bool MergeItemsFile(LevelImage& image, Editor& editor, const std::string& path,
                    std::string& name) {
    const std::optional<std::vector<uint8_t>> bytes = ItemsBytes(image, editor, path, name);
    if (!bytes)
        return false;
    std::vector<std::string> skipped;
    const uint8_t result = MergeItems(image, bytes->data(), bytes->size(), name, &skipped);
    if (result == 2)
        RefuseSideFile("Items file " + PrintablePath(name) +
                           " is not an items file; the level was not written",
                       NotAnItemsFileText(name));
    // What the rebuilt rooms no longer have room for, in one message.
    if (!skipped.empty()) {
        std::string text = "Items file " + name + ":";
        for (const std::string& line : skipped)
            text += "\n" + line;
        editor.ui.ShowItemsLeftOut(Trim(path).empty() ? std::string() : name, skipped, text);
    }
    return true;
}

// The same for the optional mesh file.
bool MergeMeshFile(LevelImage& image, WindowServices& ui, const std::string& path) {
    if (Trim(path).empty())
        return false;
    const std::string shown = PrintablePath(path);
    if (!ui.FileExists(path))
        RefuseSideFile("Meshes file " + shown + " not found", NotWritten);
    const uint8_t result = LoadMeshFile(image, path);
    if (result == 1)
        RefuseSideFile("Meshes file " + shown + " is not a mesh file; the level was not written",
                       NotAMeshFileText(path));
    if (result == 2)
        RefuseSideFile("Meshes file " + shown +
                           " was made for another level version; the level was not written",
                       MeshVersionText(shown, MeshFileLevelVersion(path), image.LevelVersion));
    return true;
}

// What messages call the project: its file, or none for one in no file.
std::string ProjectNameOf(const Editor& editor) {
    return PrintablePath(editor.state.ProjectPath.empty() ? editor.state.ProjectName
                                                          : editor.state.ProjectPath);
}

// floor.dat's own errors name it already, and are none of the project's.
bool IsFloorDatError(const IoError& e) {
    return std::string(e.what()).rfind("Floor data file ", 0) == 0;
}

// The game's floor height at (x, z) of a sector of the level.
int32_t FloorY(const LevelImage& image, const LevelSector& sector, int32_t x, int32_t z) {
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max(image.FloorDataCount, 0)),
                                                    std::size(image.FloorData));
    return SlopedFloorY(std::data(image.FloorData), count, image.LevelVersion, sector, x, z);
}

// Reads the base level; says why and returns false when it cannot be used.
bool LoadBaseLevel(WindowServices& ui, LevelImage& image, const std::string& basePath) {
    const uint8_t loaded = LoadLevel(image, basePath);
    if (loaded == 0)
        return true;
    // Going on with an empty image would write a level without textures,
    // meshes or sounds that no game can load.
    const std::string shown = PrintablePath(basePath);
    ui.ShowBuildMessage(loaded == 1 ? "Base Level file " + shown + " not found"
                                    : "Base Level file " + shown +
                                          " is not a TR1, TR1 Gold, TR2 or TR3 level\n" +
                                          NotALevelText(basePath));
    ui.SetProgress(0);
    return false;
}

// Refuses, with its faults, a base level the new level would carry faults
// over from.
bool BaseLevelUsable(WindowServices& ui, const LevelImage& image, const std::string& basePath) {
    const std::vector<SourcedFinding> faults = CarriedBaseLevelFaults(image);
    if (faults.empty())
        return true;
    ui.ShowBaseLevelFaults(basePath, faults, BaseLevelFaultReport(basePath, faults));
    ui.SetProgress(0);
    return false;
}

void PlaceRooms(LevelImage& image, const Project& project) {
    if (project.RoomCount > MaxProjectRooms)
        throw IoError("The project has " + std::to_string(project.RoomCount) +
                      " rooms, more than " + std::to_string(MaxProjectRooms));
    image.RoomCount = project.RoomCount;
    // Rooms beyond the base level's start empty; those the base level had
    // keep what the build does not set.
    image.Rooms.resize(image.RoomCount);
    for (int r = 1; r <= project.RoomCount; ++r)
        PlaceRoom(image, project.Rooms[r - 1], r);
    LinkFlipRooms(image, project);
}

// The tables that follow from the placed rooms: floor data, the start item,
// boxes and the TR2 forms.
void DeriveLevelTables(LevelImage& image, const Editor& editor) {
    const Project& project = editor.project;
    const std::string floorDat = editor.state.ProgramDir + "floor.dat";
    ReadFloorDataFile(image, floorDat);
    RefuseAlteredFloorDat(image.FloorData.data(), std::size_t(image.FloorDataCount), floorDat);
    AppendSidePortals(image, project);
    // After the floor data: the player stands on her sector's slope.
    PlaceStartItem(image, project.CurrentRoom);
    BuildBoxes(image);
    DeriveTr2Forms(image);
    image.CameraCount = 0;
}

// Merges the items and mesh files that are named; says what it merged, so
// the check can tell the faults they bring from the build's own.
BuildSources MergeSideFiles(LevelImage& image, Editor& editor, const BuildInputs& inputs) {
    WindowServices& ui = editor.ui;
    BuildSources sources;
    sources.ProjectPath = ProjectNameOf(editor);
    sources.GeneratedFloorData = std::size_t(std::max(image.FloorDataCount, 0));
    std::string itemsName;
    if (MergeItemsFile(image, editor, inputs.Items, itemsName)) {
        sources.ItemsPath = itemsName;
        sources.ItemsUnsaved = Trim(inputs.Items).empty();
    }
    if (MergeMeshFile(image, ui, inputs.Mesh)) {
        sources.MeshPath = inputs.Mesh;
        sources.MeshRooms = std::min<std::size_t>(MeshFileRoomCount(inputs.Mesh), image.RoomCount);
    }
    return sources;
}

// Writes the level unless the check finds a fault: nothing is written that
// the game could not load.
bool CheckAndWrite(WindowServices& ui, LevelImage& image, const BuildSources& sources,
                   const std::string& outputPath, bool navigation,
                   std::vector<BuildWarning>& warnings) {
    std::vector<LevelFault> findings = CheckLevel(image);
    if (navigation) {
        const std::vector<LevelFault> more = CheckNavigationData(image);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    const std::vector<SourcedFinding> faults = InputFaults(image, findings, sources);
    warnings = InputWarnings(image, findings, sources);
    if (!faults.empty()) {
        std::vector<std::string> lines;
        for (const SourcedFinding& fault : faults)
            lines.push_back(InputFaultText(fault));
        ui.ShowBuildFaults(outputPath, faults, FaultReport(outputPath, lines));
        ui.SetProgress(0);
        return false;
    }
    ui.SetProgress(100);
    if (SaveLevel(image, outputPath) != 0) {
        ui.ShowBuildMessage("Level file " + outputPath +
                       " not written: the base level's version is unknown");
        ui.SetProgress(0);
        return false;
    }
    ui.SetProgress(0);
    return true;
}

// Rooms in the same place build into a level that loads, but the game shows
// them through each other: the user is told, at the first sector that lies
// in the other room.
void AddOverlapWarnings(const Project& project, std::vector<BuildWarning>& warnings) {
    for (const RoomOverlap& o : OverlappingRooms(project)) {
        BuildWarning w;
        w.Room = o.Room;
        w.SectorX = o.SectorX;
        w.SectorZ = o.SectorZ;
        LevelFault& f = w.Finding.Finding;
        f.Warning = true;
        f.Room = o.Room;
        f.SectorX = o.SectorX;
        f.SectorZ = o.SectorZ;
        f.What = "overlaps room " + std::to_string(o.Other + 1) +
                 "; the game shows both rooms in the same place";
        w.Text = "room " + std::to_string(o.Room + 1) + " (x " + std::to_string(o.SectorX) +
                 ", z " + std::to_string(o.SectorZ) + "): " + f.What;
        warnings.push_back(std::move(w));
    }
}

// What the pairs' slots and places make of the level, as warnings.
void AddFlipWarnings(const Editor& editor, std::vector<BuildWarning>& warnings) {
    for (const std::string& text : FlipPairWarnings(editor.project, editor.state.Items)) {
        BuildWarning w;
        w.Finding.Finding.Warning = true;
        w.Finding.Finding.Table = "flip slot";
        w.Finding.Finding.What = text;
        w.Text = text;
        warnings.push_back(std::move(w));
    }
}

// The build proper, once the base level is known to exist. Raises IoError for
// every failure that must stop the build; returns false when it stopped with
// a message of its own.
bool BuildLevelFile(Editor& editor, LevelImage& image, const BuildInputs& inputs,
                    std::vector<BuildWarning>& warnings) {
    WindowServices& ui = editor.ui;
    RefuseDamagedProject(editor.project, editor.state.ProjectPath);
    if (!LoadBaseLevel(ui, image, inputs.BaseLevel))
        return false;
    // What follows the base level's last block is no part of it: a new level
    // built on it must not carry it along.
    if (!image.Trailing.empty()) {
        ui.ShowBuildMessage("Warning: Base Level file " + PrintablePath(inputs.BaseLevel) + " has " +
                       std::to_string(image.Trailing.size()) +
                       " bytes after its last block; the new level leaves them out");
        image.Trailing.clear();
    }
    if (!BaseLevelUsable(ui, image, inputs.BaseLevel))
        return false;
    ui.SetProgress(50);
    // What the project's rooms cannot be built into is the project's: its
    // messages name it.
    try {
        PlaceRooms(image, editor.project);
        ui.SetProgress(90);
        DeriveLevelTables(image, editor);
    } catch (const IoError& e) {
        const std::string project = ProjectNameOf(editor);
        if (project.empty() || IsFloorDatError(e))
            throw;
        throw IoError(AboutFileEachLine(project, e.what()));
    }
    const BuildSources sources = MergeSideFiles(image, editor, inputs);
    MoveItemsIntoBases(image);
    // After the items file: its doors get boxes of their own.
    if (inputs.Navigation)
        BuildNavigation(image);
    if (!CheckAndWrite(ui, image, sources, inputs.Output, inputs.Navigation, warnings))
        return false;
    AddOverlapWarnings(editor.project, warnings);
    AddFlipWarnings(editor, warnings);
    return true;
}

// Refuses, with its message, a build without a base level or whose output
// would replace one of its inputs.
bool InputsUsable(Editor& editor, const BuildInputs& inputs) {
    WindowServices& ui = editor.ui;
    std::string refusal;
    if (Trim(inputs.BaseLevel).empty())
        refusal = " Please type the Base Level name ";
    else if (!ui.FileExists(inputs.BaseLevel))
        refusal = "Base Level file " + PrintablePath(inputs.BaseLevel) + " not found";
    else {
        refusal = OutputReplacesAProtectedFile("output level", inputs.Output,
                                               {{"base level", inputs.BaseLevel},
                                                {"items file", inputs.Items},
                                                {"mesh file", inputs.Mesh},
                                                {"project file", editor.state.ProjectPath}},
                                               editor.state.ProgramDir);
        if (refusal.empty())
            refusal = OutputProblem(inputs.Output);
    }
    if (refusal.empty())
        return true;
    ui.ShowBuildMessage(refusal);
    ui.SetProgress(0);
    return false;
}

} // namespace

std::string OutputReplacesAnInput(const std::string& outputPath,
                                  const std::vector<BuildInput>& inputs) {
    return OutputReplacesAnInput("output level", outputPath, inputs);
}

void PlaceRoom(LevelImage& image, const Room& room, int roomNumber) {
    if (room.Grid.SectorsX > MaxRoomSide || room.Grid.SectorsZ > MaxRoomSide)
        throw IoError(RoomText(roomNumber) + ": " + std::to_string(room.Grid.SectorsX) + " x " +
                      std::to_string(room.Grid.SectorsZ) + " sectors, more than 32 x 32");
    // The map position is the project file's own number: a damaged one must
    // not wrap the room's corner, its boxes' far edges or the start item.
    const int64_t x = RoomWorldX(room);
    const int64_t z = RoomWorldZ(room);
    constexpr int64_t farthest = INT32_MAX - (MaxRoomSide + 1) * 1024;
    if (x < INT32_MIN || x > farthest || z < INT32_MIN || z > farthest)
        throw IoError(RoomText(roomNumber) + ": its map position " + std::to_string(room.MapX) +
                      ", " + std::to_string(room.MapZ) + " leaves the level's coordinate range");
    if (image.Rooms.size() < static_cast<std::size_t>(roomNumber))
        image.Rooms.resize(static_cast<std::size_t>(roomNumber));
    LevelRoom& level = image.Rooms[roomNumber - 1];
    level.X = static_cast<int32_t>(x);
    level.Z = static_cast<int32_t>(z);
    level.YBottom = ToGameHeight(room.DefaultFloor) * 256;
    level.YTop = ToGameHeight(room.DefaultCeiling) * 256;
    level.SpriteCount = 0;
    level.Sprites.clear();
    level.PortalCount = 0;
    level.Portals.clear();
    level.Grid = room.Grid;
    // The mesh follows the sectors' shapes: so does their floor data.
    const int sectors = std::min<int>(room.Grid.SectorsX * room.Grid.SectorsZ, int(MaxSectors));
    for (int s = 0; s < sectors; ++s)
        level.Grid.Sectors[s].FloorDataIndex =
            FloorDataIndexOfShapes(room.RoomSectors[s], room.Grid.Sectors[s].FloorDataIndex);
    // The game keeps the room's ambient light in the high byte only.
    level.Ambient[1] = static_cast<uint8_t>(room.ItemLight & 0xFF);
    level.LightWord1 = 0;
    level.LightWord2 = 0;
    level.LightCount = 0;
    level.LightsTr1.clear();
    level.LightsTr2.clear();
    level.StaticCount = 0;
    level.StaticsTr1.clear();
    level.StaticsTr2.clear();
    level.AlternateRoom = -1;
    level.RoomFlags[0] = RoomFlagsLow(room);
    level.RoomFlags[1] = 0;
    GenerateRoomMesh(level, room, CeilingIsDoubleSided(room.Water, room.Swamp), roomNumber);
    ConvertPortalViews(level, room, roomNumber);
}

namespace {

// The four corners of a portal view of each side (1 north wall to 6 floor),
// as sums from the anchor sector's west edge x0, north edge zn and its floor
// or ceiling: whole view widths w, view heights h and sectors s. A wall portal
// stands on the edge between the anchor on the border ring and the room's
// inside; its normal points into the room.
struct PortalShape {
    int NormalAxis; // 0 x, 1 y, 2 z
    int16_t Normal;
    bool OnCeiling; // y counts from the ceiling, not the floor
    struct Corner {
        int XWidth, XSector;
        int Rise; // y = floor or ceiling - Rise * h
        int ZWidth, ZHeight, ZSector;
    } Corners[4];
};

// clang-format off
constexpr PortalShape PortalShapes[6] = {
    //         x: w  s  rise  z: w  h  s
    {2, -1, false, {{0, 0, 0, 0, 0, -1}, {0, 0, 1, 0, 0, -1}, {1, 0, 1, 0, 0, -1}, {1, 0, 0, 0, 0, -1}}}, // north
    {2, 1, false,  {{1, 0, 0, 0, 0, 0},  {1, 0, 1, 0, 0, 0},  {0, 0, 1, 0, 0, 0},  {0, 0, 0, 0, 0, 0}}},  // south
    {0, 1, false,  {{0, 1, 0, -1, 0, 0}, {0, 1, 1, -1, 0, 0}, {0, 1, 1, 0, 0, 0},  {0, 1, 0, 0, 0, 0}}},  // west
    {0, -1, false, {{0, 0, 0, 0, 0, 0},  {0, 0, 1, 0, 0, 0},  {0, 0, 1, -1, 0, 0}, {0, 0, 0, -1, 0, 0}}}, // east
    {1, 1, true,   {{0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, -1, 0}, {1, 0, 0, 0, -1, 0}, {1, 0, 0, 0, 0, 0}}},  // ceiling
    {1, -1, false, {{0, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 0, 0},  {1, 0, 0, 0, 0, 0},  {1, 0, 0, 0, -1, 0}}}, // floor
};
// clang-format on

} // namespace

void ConvertPortalViews(LevelRoom& level, const Room& room, int roomNumber) {
    const int count = room.PortalCount & 0xFF;
    if (count > static_cast<int>(MaxRoomPortals) ||
        (room.PortalCount & 0xFFFF) > static_cast<int>(MaxRoomPortals))
        throw IoError(RoomText(roomNumber) + ": " + std::to_string(room.PortalCount) +
                      " portals, more than " + std::to_string(MaxRoomPortals));
    level.PortalCount = static_cast<uint16_t>(room.PortalCount & 0xFFFF);
    level.Portals.resize(level.PortalCount);
    const SectorGrid& grid = level.Grid;
    for (int p = 1; p <= count; ++p) {
        const PortalView& view = room.Portals[p - 1];
        RoomPortal& portal = level.Portals[p - 1];
        portal.AdjoiningRoom = static_cast<int16_t>(view.TargetRoom - 1);
        portal.Normal[0] = portal.Normal[1] = portal.Normal[2] = 0;

        const int64_t sector =
            (static_cast<int64_t>(std::max<int32_t>(int32_t{view.AnchorX}, 1)) - 1) *
                grid.SectorsZ +
            view.AnchorZ - 1;
        if (sector < 0 || sector >= static_cast<int64_t>(MaxSectors))
            throw IoError(RoomText(roomNumber) + ": portal " + std::to_string(p) +
                          " starts outside the room's sectors");
        const int64_t x0 = (static_cast<int64_t>(view.AnchorX) - 1) * 1024;
        const int64_t zn = static_cast<int64_t>(view.AnchorZ) * 1024;
        const int64_t w = static_cast<int64_t>(view.Width) * 1024;
        const int64_t h = static_cast<int64_t>(view.Height) * 1024;
        const int64_t f = SectorFloor(grid, view.AnchorX, view.AnchorZ) * 256;
        const int64_t c = SectorCeiling(grid, view.AnchorX, view.AnchorZ) * 256;

        if (view.Side < 1 || view.Side > 6)
            continue; // the room editor offers no other side
        const PortalShape& shape = PortalShapes[view.Side - 1];
        Corner corners[4];
        for (int k = 0; k < 4; ++k) {
            const PortalShape::Corner& at = shape.Corners[k];
            corners[k] = Corner{x0 + at.XWidth * w + at.XSector * 1024,
                                (shape.OnCeiling ? c : f) - at.Rise * h,
                                zn + at.ZWidth * w + at.ZHeight * h + at.ZSector * 1024};
        }
        StorePortal(portal, shape.NormalAxis, shape.Normal, corners, roomNumber, p);
    }
}

void PlaceStartItem(LevelImage& image, int currentRoom) {
    if (currentRoom < 1 || currentRoom > static_cast<int>(MaxRooms))
        throw IoError("The current room " + std::to_string(currentRoom) +
                      " is not a room of the level");
    // The base level's first item lends its unset bytes; a level without
    // items lends zeros.
    image.ItemCount = 1;
    image.ItemsTr1.resize(1);
    image.ItemsTr2.resize(1);
    ItemTr1& item = image.ItemsTr1[0];
    // A project without rooms still names a current room, one the level
    // does not have: its corner counts as the origin.
    const std::size_t index = static_cast<std::size_t>(currentRoom - 1);
    const int32_t x = index < image.Rooms.size() ? image.Rooms[index].X : 0;
    const int32_t z = index < image.Rooms.size() ? image.Rooms[index].Z : 0;
    item.Type = 0;
    item.Room = static_cast<int16_t>(currentRoom - 1);
    item.X = x + 1536;
    item.Z = z + 1536;
    // On the floor of the first inner sector, not below it: other engines
    // than the original leave a player below her floor stuck inside it.
    item.Y = 0;
    if (index < image.Rooms.size()) {
        const LevelRoom& room = image.Rooms[index];
        const SectorGrid& grid = room.Grid;
        item.Y = room.YBottom;
        if (grid.SectorsX >= 2 && grid.SectorsZ >= 2)
            item.Y = FloorY(image, grid.Sectors[grid.SectorsZ + 1], item.X, item.Z);
    }
    // The angle's low byte and the flags stay the base level's.
    item.Angle = static_cast<int16_t>(item.Angle & 0x00FF);
    item.Intensity = -1;
}

bool MakeLevel(Editor& editor, std::vector<BuildWarning>* warnings) {
    std::vector<BuildWarning> found;
    if (!warnings)
        warnings = &found;
    warnings->clear();
    WindowServices& ui = editor.ui;
    if (!ui.ShowBuildFilesDialog())
        return false;
    ui.RedrawMap();
    BuildInputs inputs;
    inputs.Output = ui.BuildFilesText(FieldOutput);
    // One image for the whole build, released on every way out.
    std::unique_ptr<LevelImage> image = NewLevelImage();
    ui.SetProgress(10);
    inputs.BaseLevel = ui.BuildFilesText(FieldBaseLevel);
    inputs.Items = ui.BuildFilesText(FieldItems);
    inputs.Mesh = ui.BuildFilesText(FieldMesh);
    inputs.Navigation = ui.BuildNavigationChecked();
    if (!InputsUsable(editor, inputs))
        return false;
    // A level rewritten by karvelt meanwhile would lose that restore.
    const FileLock lock(inputs.Output, [&] {
        ui.ShowMessage("Inny program używa pliku " + inputs.Output +
                       "; budowa poczeka, aż go zwolni.");
    });
    try {
        if (!BuildLevelFile(editor, *image, inputs, *warnings))
            return false;
        image.reset();
        // The project keeps the texts it was last built with, as a step of
        // its own.
        PendingStep pending = BeginStep(editor.project, "zmiana plików budowy", {});
        StoreBuildInputs(editor.project, ReadBuildInputs(ui));
        CommitStep(editor.state.History, editor.project, std::move(pending));
        if (!editor.state.ProjectPath.empty())
            SaveProject(editor);
    } catch (const std::exception& e) {
        ui.ShowBuildMessage(e.what());
        // A failed build leaves no step showing on the bar.
        ui.SetProgress(0);
        return false;
    }
    return true;
}
