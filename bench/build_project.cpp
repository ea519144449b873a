// The whole build of a full project: 80 rooms of 30 x 30 sectors whose floors
// and ceilings step and slope along both axes, each room filled as close to
// the game's 1500-vertex limit of a room as it goes (the worst case for
// welding; a flat 32 x 32 room open to the sky is already past it). The
// build runs as the headless build runs it: base level read, rooms placed and
// meshed, floor data, boxes, level written. Time per room is the build's time
// divided by 80.
//
// The room meshes alone are measured with both vertex searches, side by side,
// after checking that both give byte-identical rooms.
//
//   bench_build_project --benchmark_counters_tabular=true

#include "builder/base_level_check.h"
#include "builder/build_driver.h"
#include "builder/console_services.h"
#include "builder/floor_dat.h"
#include "builder/navigation.h"
#include "builder/project_check.h"
#include "builder/room_geometry.h"
#include "level/file_io.h"
#include "level/game_limits.h"
#include "level/io_error.h"
#include "level/items_file.h"
#include "level/items_links.h"
#include "level/side_files_parse.h"
#include "level/level_check.h"
#include "level/level_io.h"
#include "level/sector_helpers.h"
#include "level_fixture.h"
#include "valid_level_fixture.h"
#include "room_fixture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <streambuf>

namespace {

constexpr int RoomCount = 80;
// The largest square room whose flat floor, open to the sky, stays within
// the game's vertex limit with room left for varied sectors.
constexpr int Side = 30;

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

// A sector as the room editor stores it: floor 4r - 5 + Steps, ceiling
// 4r - 1 - Steps of the chosen shapes.
void ShapeSector(Room& room, int x, int z, int floorShape, int floorRow, int ceilingShape,
                 int ceilingRow) {
    LevelSector s = GetSector(room.Grid, x, z);
    RoomSector& rs = room.RoomSectors[(x - 1) * room.Grid.SectorsZ + (z - 1)];
    s.Floor = ToGameHeight(uint8_t(4 * floorRow - 5 + ShapeTable.Entries[floorShape - 1].Steps));
    s.Ceiling =
        ToGameHeight(uint8_t(4 * ceilingRow - 1 - ShapeTable.Entries[ceilingShape - 1].Steps));
    rs.FloorShape = uint8_t(floorShape);
    rs.CeilingShape = uint8_t(ceilingShape);
    rs.FloorSlope = uint8_t(ShapeTable.Entries[floorShape - 1].SlopeId);
    rs.CeilingSlope = uint8_t(ShapeTable.Entries[ceilingShape - 1].SlopeId);
    s.FloorDataIndex = FloorDataIndexGrid[rs.FloorSlope][rs.CeilingSlope];
    SetSector(room.Grid, x, z, s);
}

// Room r: a solid ring, inside it the first `varied` sectors (in a fixed
// random order) with random shapes and rises and a ceiling, the others flat
// and open to the sky: two full planes of 31 x 31 corners and the ring's
// walls alone would pass the vertices a room may hold.
void FillRoom(Room& room, int r, int varied) {
    std::mt19937 random(1234 + r);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::memset(static_cast<void*>(&room), 0, sizeof(Room));
    room.MapX = (r % 10) * 330;
    room.MapZ = 960 - 322 - (r / 10) * 330;
    const int baseRow = pick(26, 34);
    room.DefaultFloor = uint8_t(4 * baseRow - 1);
    room.DefaultCeiling = uint8_t(4 * (baseRow + 3) - 1);
    room.ItemLight = 16;
    // Every sector solid for a start; the ring stays so.
    FillGrid(room.Grid, Side, Side, room.DefaultCeiling, room.DefaultCeiling);
    std::vector<int> order;
    for (int x = 1; x <= Side; ++x)
        for (int z = 1; z <= Side; ++z) {
            RoomSector& rs = room.RoomSectors[(x - 1) * Side + (z - 1)];
            for (int k = 0; k < 5; ++k) {
                rs.FloorTextures[k] = pick(0, 60);
                rs.CeilingTextures[k] = pick(0, 60);
                rs.FloorLights[k] = uint8_t(pick(0, 32));
                rs.CeilingLights[k] = uint8_t(pick(0, 32));
            }
            rs.FloorShape = rs.CeilingShape = 1;
            if (x > 1 && z > 1 && x < Side && z < Side) {
                ShapeSector(room, x, z, 1, baseRow, 1, baseRow + 3);
                rs.CeilingTextures[TexSurface] = -1;
                order.push_back(x * 64 + z);
            }
        }
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < varied && i < int(order.size()); ++i)
        ShapeSector(room, order[i] / 64, order[i] % 64, pick(1, 16), baseRow + pick(0, 2),
                    pick(1, 16), baseRow + 3 + pick(0, 1));
}

struct BuildSetup {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    EditorState state;
    NullBuffer nothing;
    std::ostream quiet{&nothing};
    ConsoleServices ui{quiet};
    Editor editor{*project, state, ui};
    long vertices = 0;
    std::unique_ptr<LevelImage> built; // the level the build wrote

    BuildSetup() {
        const std::string folder = FixtureFolder() + "/build-bench";
        std::filesystem::create_directories(folder);
        state.ProgramDir = folder + "/";
        const std::vector<uint16_t> words = FloorDatWords();
        WriteFileAtomically(folder + "/floor.dat", words.data(), words.size() * 2);
        // Object textures for every texture the rooms use (0 to 60), so the
        // built level passes the level checker.
        FixtureLevel base = MakeValidFixtureLevel(LevelVersionTr1);
        base.ObjectTextures = std::vector<uint8_t>(64 * 20, 0);
        WriteFileAtomically(folder + "/base.phd", LevelFileBytes(base));
        ui.Inputs.BaseLevel = folder + "/base.phd";
        ui.Inputs.Output = folder + "/out.phd";

        // Each room takes as many varied sectors as it can without passing
        // a room's limits.
        auto level = std::make_unique<LevelRoom>();
        const int MostVertices = LimitsOfGame(LevelVersionTr1).RoomVertices.Most;
        project->CurrentRoom = 1;
        project->RoomCount = RoomCount;
        for (int r = 0; r < RoomCount; ++r) {
            Room& room = project->Rooms[r];
            int lo = 0, hi = 900;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                FillRoom(room, r, mid);
                level->Grid = room.Grid;
                try {
                    GenerateRoomMesh(*level, room, false, r + 1);
                    if (level->VertexCount <= MostVertices)
                        lo = mid;
                    else
                        hi = mid - 1;
                } catch (const IoError&) {
                    hi = mid - 1;
                }
            }
            FillRoom(room, r, lo);
            level->Grid = room.Grid;
            GenerateRoomMesh(*level, room, false, r + 1);
            vertices += level->VertexCount;
        }
        if (!MakeLevel(editor)) {
            std::fprintf(stderr, "the benchmark project does not build\n");
            std::abort();
        }
        built = NewLevelImage();
        if (LoadLevel(*built, ui.Inputs.Output) != 0)
            std::abort();
    }
};

BuildSetup& Setup() {
    static BuildSetup setup;
    return setup;
}

void BM_BuildProject(benchmark::State& state) {
    BuildSetup& s = Setup();
    for (auto _ : state) {
        if (!MakeLevel(s.editor))
            state.SkipWithError("build failed");
    }
    state.counters["per_room"] =
        benchmark::Counter(double(state.iterations()) * RoomCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["vertices_per_room"] = double(s.vertices) / RoomCount;
    state.counters["floor_data_words"] = s.built->FloorDataCount;
}
BENCHMARK(BM_BuildProject)->Unit(benchmark::kMillisecond);

// The items file of BM_BuildProjectWithTriggers, written once.
std::string TriggersItemsFile(BuildSetup& s) {
    LevelImage designed = *s.built;
    designed.FloorData.resize(std::size_t(designed.FloorDataCount));
    int k = 0;
    for (int r = 0; r < RoomCount; ++r)
        for (int x = 2; x < Side; ++x)
            for (int z = 2; z < Side; ++z) {
                LevelSector& sector = designed.Rooms[r].Grid.Sectors[(x - 1) * Side + (z - 1)];
                if (sector.Floor == sector.Ceiling || k++ % 10)
                    continue; // a wall, where no trigger can stand
                sector.FloorDataIndex = uint16_t(designed.FloorData.size());
                for (uint16_t w : {0x8104, 0x3E00, 0xA000 | (k % 64)})
                    designed.FloorData.push_back(uint16_t(w));
            }
    designed.FloorDataCount = int32_t(designed.FloorData.size());
    const std::string itm = FixtureFolder() + "/build-bench/triggers.itm";
    SaveItems(designed, itm);
    return itm;
}

// The same build with an items file whose added floor data holds a trigger
// on every tenth open inner sector (a pad playing a soundtrack), as the editor
// writes them: the restore puts each sloped sector's own slants in front of
// its trigger. Compare with BM_BuildProject.
void BM_BuildProjectWithTriggers(benchmark::State& state) {
    BuildSetup& s = Setup();
    static const std::string path = TriggersItemsFile(s);
    s.ui.Inputs.Items = path;
    for (auto _ : state) {
        if (!MakeLevel(s.editor))
            state.SkipWithError("build failed");
    }
    s.ui.Inputs.Items.clear();
    // The written level holds the triggers: its floor data words against
    // BM_BuildProject's.
    auto written = NewLevelImage();
    if (LoadLevel(*written, s.ui.Inputs.Output) == 0)
        state.counters["floor_data_words"] = written->FloorDataCount;
    state.counters["per_room"] =
        benchmark::Counter(double(state.iterations()) * RoomCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildProjectWithTriggers)->Unit(benchmark::kMillisecond);

// Navigation (boxes, links between them, zones) for the 80 built rooms of
// 30 x 30 sectors. Their random steps and slopes give nearly every sector a
// box of its own, far more boxes and overlap words than a game can hold, so
// this times the planning, which is the whole work; writing the tables is a
// copy of its result. A whole build with navigation is timed on the demo
// project (README).
void BM_Navigation(benchmark::State& state) {
    BuildSetup& s = Setup();
    std::size_t boxes = 0, links = 0;
    for (auto _ : state) {
        const NavPlan plan = PlanNavigation(*s.built);
        boxes = plan.Boxes.size();
        links = plan.Links.size();
        benchmark::DoNotOptimize(boxes);
    }
    state.counters["boxes"] = double(boxes);
    state.counters["links"] = double(links);
}
BENCHMARK(BM_Navigation)->Unit(benchmark::kMillisecond);

// The restore of that items file alone, into the built level: what the
// triggers add to a build (the merge with each sector's geometry included).
void BM_RestoreTriggers(benchmark::State& state) {
    BuildSetup& s = Setup();
    const std::vector<uint8_t> bytes = ReadWholeFile(TriggersItemsFile(s));
    auto image = NewLevelImage();
    for (auto _ : state) {
        state.PauseTiming();
        *image = *s.built;
        state.ResumeTiming();
        if (MergeItems(*image, bytes.data(), bytes.size(), "triggers.itm", nullptr) != 0)
            state.SkipWithError("restore failed");
    }
    state.counters["floor_data_words"] = image->FloorDataCount;
}
BENCHMARK(BM_RestoreTriggers)->Unit(benchmark::kMillisecond);

// The items file's link check alone on that file's added floor data and
// links (taken from the level they were saved from, as SaveItems lays them
// out): what it adds to BM_RestoreTriggers and to a build with the file.
void BM_ItemsLinkCheck(benchmark::State& state) {
    BuildSetup& s = Setup();
    auto designed = NewLevelImage();
    LoadItems(*designed = *s.built, TriggersItemsFile(s));
    const uint16_t boundary = uint16_t(s.built->FloorDataCount);
    const std::vector<uint16_t> added(designed->FloorData.begin() + boundary,
                                      designed->FloorData.begin() + designed->FloorDataCount);
    std::vector<ItemsLink> links;
    for (int r = 0; r < designed->RoomCount; ++r)
        for (int k = 0; k < Side * Side; ++k)
            if (const uint16_t index = designed->Rooms[r].Grid.Sectors[k].FloorDataIndex;
                index >= boundary)
                links.push_back({uint16_t(r + 1), uint16_t(k + 1), uint16_t(index - boundary)});
    for (auto _ : state)
        RefuseMisplacedLinks(added, links, LevelVersionTr1, "triggers.itm");
    state.counters["links"] = double(links.size());
    state.counters["added_words"] = double(added.size());
}
BENCHMARK(BM_ItemsLinkCheck)->Unit(benchmark::kMillisecond);

// The base level's check before a build, on the benchmark's base level.
void BM_BaseLevelCheck(benchmark::State& state) {
    BuildSetup& s = Setup();
    auto base = NewLevelImage();
    if (LoadLevel(*base, s.ui.Inputs.BaseLevel) != 0) {
        state.SkipWithError("no base level");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CarriedBaseLevelFaults(*base).size());
}
BENCHMARK(BM_BaseLevelCheck)->Unit(benchmark::kMillisecond);

// The project's rooms checked for damage before the build, all 80 of them.
void BM_ProjectCheck(benchmark::State& state) {
    BuildSetup& s = Setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectDamage(*s.project, "bench.vdl").size());
}
BENCHMARK(BM_ProjectCheck)->Unit(benchmark::kMillisecond);

// The level checker on the built level, the part of every build above that
// keeps a broken level from being written: its share of the build is this
// time over BM_BuildProject's.
void BM_CheckBuiltLevel(benchmark::State& state) {
    BuildSetup& s = Setup();
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = CheckLevel(*s.built).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_CheckBuiltLevel)->Unit(benchmark::kMillisecond);

// The checker on the level restored with BM_RestoreTriggers' items file: its
// time over BM_CheckBuiltLevel's is what the triggers add to the check.
void BM_CheckLevelWithTriggers(benchmark::State& state) {
    BuildSetup& s = Setup();
    const std::vector<uint8_t> bytes = ReadWholeFile(TriggersItemsFile(s));
    auto image = NewLevelImage();
    *image = *s.built;
    if (MergeItems(*image, bytes.data(), bytes.size(), "triggers.itm", nullptr) != 0) {
        state.SkipWithError("restore failed");
        return;
    }
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = CheckLevel(*image).size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = double(findings);
    state.counters["floor_data_words"] = image->FloorDataCount;
}
BENCHMARK(BM_CheckLevelWithTriggers)->Unit(benchmark::kMillisecond);

// Geometry and welding of all 80 rooms with either search, after checking
// that both give the same rooms byte for byte.
void BM_RoomMeshes(benchmark::State& state) {
    BuildSetup& s = Setup();
    const WeldSearch search = state.range(0) ? WeldSearch::Linear : WeldSearch::Hashed;
    auto level = std::make_unique<LevelRoom>();
    auto other = std::make_unique<LevelRoom>();
    for (int r = 0; r < RoomCount; ++r) {
        const Room& room = s.project->Rooms[r];
        *level = LevelRoom{};
        *other = LevelRoom{};
        level->Grid = other->Grid = room.Grid;
        GenerateRoomMesh(*level, room, false, r + 1, WeldSearch::Hashed);
        GenerateRoomMesh(*other, room, false, r + 1, WeldSearch::Linear);
        if (*level != *other) {
            state.SkipWithError("hashed and linear welding differ");
            return;
        }
    }
    for (auto _ : state) {
        for (int r = 0; r < RoomCount; ++r) {
            level->Grid = s.project->Rooms[r].Grid;
            GenerateRoomMesh(*level, s.project->Rooms[r], false, r + 1, search);
        }
        benchmark::DoNotOptimize(level->VertexCount);
    }
    state.SetLabel(search == WeldSearch::Linear ? "linear search" : "hashed index");
    state.counters["per_room"] =
        benchmark::Counter(double(state.iterations()) * RoomCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoomMeshes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Flip rooms: the same project with rooms 61 to 80 copies of rooms 1 to 20
// in their places, built once as plain rooms (Arg 0) and once as those
// rooms' flip partners (Arg 1): what the pairs cost a build is the second's
// time over the first's.
BuildSetup& FlipSetup() {
    static BuildSetup& setup = [] () -> BuildSetup& {
        BuildSetup& s = Setup();
        for (int r = RoomCount - 20; r < RoomCount; ++r)
            s.project->Rooms[r] = s.project->Rooms[r - (RoomCount - 20)];
        return s;
    }();
    return setup;
}

void SetPartners(Project& project, bool on) {
    for (int r = RoomCount - 20; r < RoomCount; ++r)
        project.Rooms[r].FlipBase = on ? uint8_t(r - (RoomCount - 20) + 1) : 0;
}

void BM_BuildFlipRooms(benchmark::State& state) {
    BuildSetup& s = FlipSetup();
    SetPartners(*s.project, state.range(0) != 0);
    for (auto _ : state) {
        if (!MakeLevel(s.editor))
            state.SkipWithError("build failed");
    }
    state.SetLabel(state.range(0) ? "20 flip pairs" : "the same rooms, no pairs");
    SetPartners(*s.project, false);
}
BENCHMARK(BM_BuildFlipRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Navigation planning of that level, without and with the 20 pairs: the
// second state's links and zones.
void BM_NavigationFlipRooms(benchmark::State& state) {
    BuildSetup& s = FlipSetup();
    SetPartners(*s.project, true);
    if (!MakeLevel(s.editor)) {
        state.SkipWithError("build failed");
        return;
    }
    SetPartners(*s.project, false);
    auto level = NewLevelImage();
    if (LoadLevel(*level, s.ui.Inputs.Output) != 0) {
        state.SkipWithError("the built level does not load");
        return;
    }
    if (state.range(0) == 0)
        for (LevelRoom& room : level->Rooms)
            room.AlternateRoom = -1;
    std::size_t links = 0;
    for (auto _ : state) {
        const NavPlan plan = PlanNavigation(*level);
        links = plan.Links.size();
        benchmark::DoNotOptimize(links);
    }
    state.SetLabel(state.range(0) ? "20 flip pairs" : "the same rooms, no pairs");
    state.counters["links"] = double(links);
}
BENCHMARK(BM_NavigationFlipRooms)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
