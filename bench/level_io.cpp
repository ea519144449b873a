// Load and save of a large level beside plain file I/O of the same bytes.
//
//   bench_level_io --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// The level is TR2 form with 16 texture pages and 200 rooms of 1500 vertices,
// 2000 rectangles, 1000 triangles and 1024 sectors (about 14 MB). The plain
// figures read the file whole and write it back through the same atomic
// write the saver uses (temporary file, fsync, rename), and, as a floor, with
// bare read()/write() and no fsync.

#include "level_io.h"
#include "file_io.h"
#include "level_fixture.h"
#include "level_parse.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Starts from the small TR2 fixture and replaces its texture pages and rooms. The seeds and room
// sizes are fixed, so runs of the benchmark measure the same level.
FixtureLevel LargeLevel() {
    FixtureLevel l = MakeFixtureLevel(LevelVersionTr2, 11);
    l.TileCount = 16;
    // Both tables must hold TileCount pages: 16 x 65536 is 1 MiB of 8-bit pages, 16 x 131072 is 2
    // MiB of 16-bit ones.
    l.Tiles8 = PatternBytes(16 * 65536, 1);
    l.Tiles16 = PatternBytes(16 * 131072, 2);
    l.Rooms.clear();
    const std::vector<uint8_t> noise = PatternBytes(200000, 3);
    std::size_t k = 0;
    const auto next = [&] {
        // The modulus is 199999, so k stops at 199998 and k + 1 stays inside the 200000 bytes. As
        // it is odd, a lap ends on the other parity: 199998 + 2 wraps to 1, and the second lap
        // pairs the bytes differently before values repeat.
        k = (k + 2) % (noise.size() - 1);
        return static_cast<uint16_t>(noise[k] | noise[k + 1] << 8);
    };
    for (int i = 0; i < 200; ++i) {
        FixtureRoom r;
        r.X = i * 1024;
        r.Vertices.resize(1500);
        for (auto& v : r.Vertices)
            v = {static_cast<int16_t>(next()),
                 static_cast<int16_t>(next()),
                 static_cast<int16_t>(next()),
                 0x1000,
                 16,
                 0x3DEF};
        r.Rectangles.resize(2000);
        // Corners are taken modulo 1500, the vertex count above, so each one names a vertex of
        // this room. Braced initialisers evaluate left to right, which keeps the order of the
        // next() calls fixed.
        for (auto& q : r.Rectangles)
            q = {{static_cast<uint16_t>(next() % 1500), static_cast<uint16_t>(next() % 1500),
                  static_cast<uint16_t>(next() % 1500), static_cast<uint16_t>(next() % 1500)},
                 next()};
        r.Triangles.resize(1000);
        for (auto& t : r.Triangles)
            t = {{static_cast<uint16_t>(next() % 1500), static_cast<uint16_t>(next() % 1500),
                  static_cast<uint16_t>(next() % 1500)},
                 next()};
        r.SectorsZ = 32;
        r.SectorsX = 32;
        // SectorsZ x SectorsX has to equal the number of sectors: 32 x 32 = 1024.
        r.Sectors.resize(1024);
        for (auto& s : r.Sectors)
            s.FloorDataIndex = next();
        l.Rooms.push_back(std::move(r));
    }
    return l;
}

struct Files {
    std::string In, Out, Plain;
    std::size_t Bytes = 0;
    // Only In is written here. Out and Plain are just names for the benchmarks to write to,
    // separate from In so that the input stays the same between iterations.
    Files() {
        const std::string dir = FixtureFolder();
        const std::vector<uint8_t> bytes = LevelFileBytes(LargeLevel());
        Bytes = bytes.size();
        In = WriteFixtureFile(bytes, "large.tr2");
        Out = dir + "/large-out.tr2";
        Plain = dir + "/large-plain.tr2";
    }
};

const Files& TheFiles() {
    // Built on the first call and then shared; the benchmarks call this ahead of their timed
    // loops, so making the level is not measured.
    static const Files files;
    return files;
}

void LoadAndSave(benchmark::State& state) {
    const Files& f = TheFiles();
    auto image = NewLevelImage();
    for (auto _ : state) {
        if (LoadLevel(*image, f.In) != 0 || SaveLevel(*image, f.Out) != 0)
            state.SkipWithError("level did not load or save");
    }
    // The file's size counts twice, once in and once out; the other benchmarks use the same sum,
    // so their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.Bytes * 2));
}

void PlainReadAndAtomicWrite(benchmark::State& state) {
    const Files& f = TheFiles();
    for (auto _ : state) {
        const std::vector<uint8_t> bytes = ReadWholeFile(f.In);
        WriteFileAtomically(f.Plain, bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.Bytes * 2));
}

void BareReadAndWrite(benchmark::State& state) {
    const Files& f = TheFiles();
    std::vector<uint8_t> buffer(f.Bytes);
    for (auto _ : state) {
        const int in = ::open(f.In.c_str(), O_RDONLY);
        std::size_t got = 0;
        // read() may return fewer bytes than asked, so it repeats until the buffer is full; 0 (end
        // of file) or -1 (error) ends the loop before n is added to the count.
        while (got < buffer.size()) {
            const ssize_t n = ::read(in, buffer.data() + got, buffer.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(in);
        // O_TRUNC empties the file left by the previous iteration, so each one writes it from the
        // start.
        const int out = ::open(f.Plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::size_t put = 0;
        while (put < got) {
            const ssize_t n = ::write(out, buffer.data() + put, got - put);
            if (n <= 0)
                break;
            put += static_cast<std::size_t>(n);
        }
        ::close(out);
        benchmark::DoNotOptimize(put);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.Bytes * 2));
}

// The in-memory halves alone: parse and assemble, no file access.
void ParseAndAssemble(benchmark::State& state) {
    const Files& f = TheFiles();
    const std::vector<uint8_t> bytes = ReadWholeFile(f.In);
    auto image = NewLevelImage();
    // Kept outside the loop, like the image, so both objects are reused from one iteration to the
    // next.
    std::vector<uint8_t> out;
    for (auto _ : state) {
        ParseLevel(*image, bytes.data(), bytes.size(), f.In);
        AssembleLevel(*image, f.Out, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.Bytes * 2));
}

} // namespace

// Wall-clock time, since waiting for the disk, as in fsync, hardly shows in CPU time.
BENCHMARK(LoadAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainReadAndAtomicWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParseAndAssemble)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
