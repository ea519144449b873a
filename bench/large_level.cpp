// Writes the synthetic level the whole-process figures are taken on: tables
// the size of the largest retail levels (250000 frame words, 228576 mesh data
// words, 23289 floor data words, 12711 overlaps, 600 cinematic frames, 34
// cameras, 403 items, a room of 20 lights), 2-3 MB in all.
//
//   bench_large_level OUT [VERSION]      VERSION 1 (TR1, default) to 4 (TR3)
//
// then, for example:
//   hyperfine -N "build/bin/karvelt OUT items.itm /S" "cp OUT copy"

#include "level_fixture.h"
#include "level_io.h"
#include "temp_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUT [VERSION]\n", argv[0]);
        return 2;
    }
    const int32_t version = argc == 3 ? std::atoi(argv[2]) : LevelVersionTr1;
    if (version < LevelVersionTr1 || version > LevelVersionTr3) {
        std::fprintf(stderr, "VERSION is 1 (TR1), 2 (TR1 Gold), 3 (TR2) or 4 (TR3)\n");
        return 2;
    }
    FixtureLevel level = MakeLargeFixtureLevel(version, 9);
    // Sectors point nowhere: the floor data is a table like the others here.
    for (FixtureRoom& room : level.Rooms)
        for (FixtureSector& sector : room.Sectors)
            sector.FloorDataIndex = 0;
    // Texture pages to bring the file to a retail level's size.
    level.TileCount = version >= LevelVersionTr2 ? 8 : 16;
    level.Tiles8 = PatternBytes(std::size_t(level.TileCount) * 65536, 1);
    level.Tiles16 = version >= LevelVersionTr2
                        ? PatternBytes(std::size_t(level.TileCount) * 131072, 2)
                        : std::vector<uint8_t>();
    const std::vector<uint8_t> bytes = LevelFileBytes(level);
    WriteBytes(argv[1], bytes);
    std::printf("%s: %zu bytes\n", argv[1], bytes.size());
    return 0;
}
