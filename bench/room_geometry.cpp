// Room mesh generation for a full project: 80 rooms of 32 x 32 sectors whose
// floors and ceilings step and slope in both axes, so nearly every corner is
// a vertex of its own (each room is filled up to the 2000-vertex limit: the
// worst case for welding). Welding through the vertex index is measured beside the search
// from the first vertex; both must give identical tables.
//
//   bench_room_geometry --benchmark_counters_tabular=true

#include "builder/room_geometry.h"
#include "builder/room_limits.h"
#include "editor/model/room_operations.h"
#include "level/io_error.h"
#include "level/sector_helpers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int RoomCount = 80;

// What one interior sector becomes when it is varied, drawn once per room so
// that the share of varied sectors can be tuned without redrawing.
struct SectorDraw {
    float U; // the sector is varied when U < the room's share
    int FloorShape, CeilingShape, FloorRise, CeilingRise;
    int Textures[10];
    uint8_t Lights[10];
};

struct RoomDraw {
    int BaseRow;
    std::vector<SectorDraw> Sectors;
};

RoomDraw DrawRoom(std::mt19937& random) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    RoomDraw draw{pick(8, 20), std::vector<SectorDraw>(MaxSectors)};
    for (SectorDraw& s : draw.Sectors) {
        s.U = float(pick(0, 9999)) / 10000.f;
        s.FloorShape = pick(1, 16);
        s.CeilingShape = pick(1, 16);
        s.FloorRise = pick(0, 2);
        s.CeilingRise = pick(0, 1);
        for (int k = 0; k < 10; ++k) {
            s.Textures[k] = pick(0, 60);
            s.Lights[k] = uint8_t(pick(0, 32));
        }
    }
    return draw;
}

// A 32 x 32 room three blocks tall inside its solid ring, with heights as the
// room editor stores them (floor 4r - 5 + Steps, ceiling 4r - 1 - Steps). The
// varied sectors get any of the 16 shapes (flat quarters, slopes along x and
// along z) on floor and ceiling and rise by up to two rows; the others are
// flat and open to the sky, since two full planes of 31 x 31 corners and the
// ring's walls alone would pass the 2000 vertices a room may have.
void FillRoom(Room& room, const RoomDraw& draw, float share) {
    room.Grid.SectorsX = room.Grid.SectorsZ = 32;
    const int ringHeight = 4 * (draw.BaseRow + 3) - 5;
    for (int x = 1; x <= 32; ++x)
        for (int z = 1; z <= 32; ++z) {
            const int i = (x - 1) * 32 + (z - 1);
            const SectorDraw& d = draw.Sectors[i];
            const bool border = x == 1 || z == 1 || x == 32 || z == 32;
            const bool varied = !border && d.U < share;
            const int floorShape = varied ? d.FloorShape : 1;
            const int ceilingShape = varied ? d.CeilingShape : 1;
            const int floorRow = draw.BaseRow + (varied ? d.FloorRise : 0);
            const int ceilingRow = draw.BaseRow + 3 + (varied ? d.CeilingRise : 0);
            const uint8_t hF = uint8_t(
                border ? ringHeight : 4 * floorRow - 5 + ShapeTable.Entries[floorShape - 1].Steps);
            const uint8_t hC =
                uint8_t(border ? ringHeight
                               : 4 * ceilingRow - 1 - ShapeTable.Entries[ceilingShape - 1].Steps);
            room.Grid.Sectors[i] =
                LevelSector{0, 0xFFFF, 255, ToGameHeight(hF), 255, ToGameHeight(hC)};
            RoomSector& s = room.RoomSectors[i];
            s.FloorShape = uint8_t(floorShape);
            s.CeilingShape = uint8_t(ceilingShape);
            for (int k = 0; k < 5; ++k) {
                s.FloorTextures[k] = d.Textures[k];
                s.CeilingTextures[k] = d.Textures[5 + k];
                s.FloorLights[k] = d.Lights[k];
                s.CeilingLights[k] = d.Lights[5 + k];
            }
            if (!varied)
                s.CeilingTextures[TexSurface] = -1;
        }
}

bool Fits(const Room& room, bool doubleSided) {
    auto level = std::make_unique<LevelRoom>();
    level->Grid = room.Grid;
    try {
        GenerateRoomMesh(*level, room, doubleSided, 1);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

// The largest share of varied sectors (to 1/1024) whose mesh still fits.
void FillRoomToTheLimit(Room& room, const RoomDraw& draw, bool doubleSided) {
    float lo = 0, hi = 1;
    for (int step = 0; step < 10; ++step) {
        const float mid = (lo + hi) / 2;
        FillRoom(room, draw, mid);
        (Fits(room, doubleSided) ? lo : hi) = mid;
    }
    FillRoom(room, draw, lo);
}

struct Fixture {
    std::unique_ptr<Project> Source = std::make_unique<Project>();
    std::vector<std::unique_ptr<LevelRoom>> Rooms;
    std::vector<std::unique_ptr<FaceList>> Faces;
};

Fixture& TheFixture() {
    static Fixture* fixture = [] {
        auto* f = new Fixture;
        std::mt19937 random(80);
        f->Source->RoomCount = RoomCount;
        for (int r = 0; r < RoomCount; ++r) {
            Room& room = f->Source->Rooms[r];
            FillRoomToTheLimit(room, DrawRoom(random), r % 4 == 0);
            f->Rooms.push_back(std::make_unique<LevelRoom>());
            f->Rooms.back()->Grid = room.Grid;
            f->Faces.push_back(NewFaceList());
            GenerateRoomFaces(*f->Faces.back(), room.Grid, room.RoomSectors, ShapeTable,
                              r % 4 == 0);
        }
        return f;
    }();
    return *fixture;
}

// Both searches must give the same tables; a benchmark of a wrong answer is
// worth nothing, so any difference ends the run.
void CheckIdenticalOutput() {
    Fixture& f = TheFixture();
    long vertices = 0;
    for (int r = 0; r < RoomCount; ++r) {
        auto hashed = std::make_unique<LevelRoom>(*f.Rooms[r]);
        auto linear = std::make_unique<LevelRoom>(*f.Rooms[r]);
        const Room& room = f.Source->Rooms[r];
        try {
            GenerateRoomMesh(*hashed, room, r % 4 == 0, r + 1, WeldSearch::Hashed);
            GenerateRoomMesh(*linear, room, r % 4 == 0, r + 1, WeldSearch::Linear);
        } catch (const IoError& e) {
            std::fprintf(stderr, "benchmark project passes a limit: %s\n", e.what());
            std::exit(1);
        }
        const bool same = *hashed == *linear;
        if (!same) {
            std::fprintf(stderr, "room %d: hashed and linear welding differ\n", r + 1);
            std::exit(1);
        }
        vertices += hashed->VertexCount;
        if (r == 0)
            std::fprintf(stderr, "room 1: %u faces, %u vertices, %u rectangles, %u triangles\n",
                         unsigned(f.Faces[0]->Count), unsigned(hashed->VertexCount),
                         unsigned(hashed->RectangleCount), unsigned(hashed->TriangleCount));
    }
    std::fprintf(stderr, "identical output in all %d rooms; %.0f vertices per room on average\n",
                 RoomCount, double(vertices) / RoomCount);
}

void PerRoom(benchmark::State& state) {
    state.counters["per_room"] = benchmark::Counter(
        RoomCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Generation and welding of all 80 rooms, as the build runs them.
void BM_RoomMeshes(benchmark::State& state) {
    Fixture& f = TheFixture();
    const auto search = state.range(0) ? WeldSearch::Hashed : WeldSearch::Linear;
    for (auto _ : state)
        for (int r = 0; r < RoomCount; ++r) {
            GenerateRoomMesh(*f.Rooms[r], f.Source->Rooms[r], r % 4 == 0, r + 1, search);
            benchmark::DoNotOptimize(f.Rooms[r]->VertexCount);
        }
    PerRoom(state);
}
BENCHMARK(BM_RoomMeshes)->ArgName("hashed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Welding alone (FacesToMesh) on the faces generated beforehand.
void BM_Welding(benchmark::State& state) {
    Fixture& f = TheFixture();
    const auto search = state.range(0) ? WeldSearch::Hashed : WeldSearch::Linear;
    for (auto _ : state)
        for (int r = 0; r < RoomCount; ++r) {
            f.Rooms[r]->VertexCount = 0;
            FacesToMesh(*f.Faces[r], *f.Rooms[r], search);
            benchmark::DoNotOptimize(f.Rooms[r]->VertexCount);
        }
    PerRoom(state);
}
BENCHMARK(BM_Welding)->ArgName("hashed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the room properties dialog does on every change of the size, heights
// or flags: a new room of that side laid out, meshed and held to TR2's limits.
void BM_RoomDialogLimits(benchmark::State& state) {
    RoomDialogValues values;
    values.Length = values.Width = int(state.range(0));
    for (int& texture : values.Textures)
        texture = 1;
    std::size_t said = 0;
    for (auto _ : state)
        said += RoomLimitMessage(values, LevelVersionTr2).size();
    benchmark::DoNotOptimize(said);
    const BuiltRoomCounts counts = CountBuiltRoom(values, LevelVersionTr2);
    state.counters["vertices"] = double(counts.Vertices);
    state.counters["faces"] = double(counts.Rectangles + counts.Triangles);
    if (!counts.Problem.empty())
        state.SkipWithError(counts.Problem.c_str());
}
BENCHMARK(BM_RoomDialogLimits)->ArgName("side")->Arg(10)->Arg(29)->Arg(30)->Arg(32)->Unit(benchmark::kMillisecond);

// The same look for an existing room of that side whose inner sectors were
// raised in a checkerboard: its own sectors are meshed, none laid out.
void BM_RoomDialogLimitsEditedRoom(benchmark::State& state) {
    RoomDialogValues values;
    values.Length = values.Width = int(state.range(0));
    for (int& texture : values.Textures)
        texture = 1;
    auto room = std::make_unique<Room>();
    CopyDialogValues(*room, values);
    FillRoomSectors(*room, values.Length, values.Width);
    for (int z = 1; z < values.Length - 1; ++z)
        for (int x = 1; x < values.Width - 1; ++x)
            if ((x + z) % 2)
                --room->Grid.Sectors[z * values.Width + x].Floor;
    std::size_t said = 0;
    for (auto _ : state)
        said += RoomLimitMessage(values, LevelVersionTr2, room.get()).size();
    benchmark::DoNotOptimize(said);
    state.counters["vertices"] = double(CountBuiltRoom(values, LevelVersionTr2, room.get()).Vertices);
}
BENCHMARK(BM_RoomDialogLimitsEditedRoom)->ArgName("side")->Arg(10)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    CheckIdenticalOutput();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
