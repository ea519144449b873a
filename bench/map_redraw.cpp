// One mouse movement over the room map: the map is restored from its
// background, a room thumbnail is XORed on at the pointer, and the result is
// handed to the QImage on screen. Compared with a plain memcpy of the same
// 962 x 962 bytes.

#include "images/zolgraph.h"
#include "images/zolgraph_qt.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>
#include <vector>

namespace {
constexpr uint32_t kMapSize = 962;
constexpr uint32_t kThumbnailSize = 322;

struct MapImages {
    IndexedImage Background{}, Map{}, Thumbnail{};
    QImage Bitmap;
    MapImages() {
        NewGridImage(10, 10, 96, 96, 1, 0, Background);
        Background.Palette = new uint8_t[768]();
        CreateImage(Map, kMapSize, kMapSize);
        CreateImage(Thumbnail, kThumbnailSize, kThumbnailSize);
        for (uint32_t i = 0; i < kThumbnailSize * kThumbnailSize; ++i)
            Thumbnail.Pixels[i] = static_cast<uint8_t>(i * 7);
        ImageToBitmap(Background, Bitmap);
    }
    ~MapImages() {
        FreeImage(Background);
        FreeImage(Map);
        FreeImage(Thumbnail);
    }
};

void BM_MapMouseMove(benchmark::State& state) {
    MapImages images;
    int step = 0;
    for (auto _ : state) {
        // The pointer wanders, so the thumbnail is sometimes clipped.
        const double x = (step * 37) % 800 - 100.5;
        const double y = (step * 53) % 800 - 100.5;
        ++step;
        CopyImage(images.Background, images.Map);
        BlitXor(images.Thumbnail, images.Map, x, y);
        RefreshBitmap(images.Map, images.Bitmap);
        benchmark::DoNotOptimize(images.Bitmap.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kMapSize * kMapSize);
}
BENCHMARK(BM_MapMouseMove)->Unit(benchmark::kMicrosecond);

void BM_Memcpy962Square(benchmark::State& state) {
    std::vector<uint8_t> from(kMapSize * kMapSize, 3), to(kMapSize * kMapSize);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kMapSize * kMapSize);
}
BENCHMARK(BM_Memcpy962Square)->Unit(benchmark::kMicrosecond);

// The parts on their own, to see where a movement's time goes.
void BM_CopyImage(benchmark::State& state) {
    MapImages images;
    for (auto _ : state) {
        CopyImage(images.Background, images.Map);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyImage)->Unit(benchmark::kMicrosecond);

void BM_BlitXorThumbnail(benchmark::State& state) {
    MapImages images;
    for (auto _ : state) {
        BlitXor(images.Thumbnail, images.Map, 301, 299);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BlitXorThumbnail)->Unit(benchmark::kMicrosecond);

void BM_RefreshBitmap(benchmark::State& state) {
    MapImages images;
    for (auto _ : state) {
        RefreshBitmap(images.Map, images.Bitmap);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RefreshBitmap)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
