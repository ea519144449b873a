// One mouse movement over the room map: the map is restored from its
// background, a room thumbnail is XORed on at the pointer, and the result is
// handed to the QImage on screen. Compared with a plain memcpy of the same
// 962 x 962 bytes. And a whole redraw of a map of 80 rooms, from the grid to
// the picture painted on screen.

#include "images/zolgraph.h"
#include "images/zolgraph_qt.h"
#include "map_picture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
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

// RedrawMap with 80 rooms of 10 x 10 sectors, nine to a row: the grid, every
// room but the current one merged in, the current one XORed on top, the
// display bitmap refreshed and the map picture painted whole, as a window
// that shows all of it would.
struct EightyRooms {
    IndexedImage Grid{}, View{}, Thumbnails[80]{};
    int X[80], Z[80];
    QImage Bitmap;
    MapPicture Picture;
    QImage Screen{962, 962, QImage::Format_RGB32};
    EightyRooms() {
        NewGridImage(10, 10, 96, 96, 253, 209, Grid);
        Grid.Palette = new uint8_t[768]();
        for (int i = 0; i < 768; ++i)
            Grid.Palette[i] = static_cast<uint8_t>(i * 5);
        CreateImage(View, Grid.Width, Grid.Height);
        View.Palette = new uint8_t[768];
        std::memcpy(View.Palette, Grid.Palette, 768);
        for (int r = 0; r < 80; ++r) {
            NewGridImage(10, 10, 10, 10, 253, 90, Thumbnails[r]);
            X[r] = (r % 9) * 105;
            Z[r] = 860 - (r / 9) * 105;
        }
        ImageToBitmap(View, Bitmap);
        Picture.SetBitmap(&Bitmap);
    }
    ~EightyRooms() {
        FreeImage(Grid);
        FreeImage(View);
        for (IndexedImage& t : Thumbnails)
            FreeImage(t);
    }
    void Redraw(int current, bool labelled) {
        DrawGrid(10, 10, 96, 96, 253, 209, Grid);
        for (int r = 0; r < 80; ++r)
            if (r != current) {
                BlitXor(Thumbnails[r], Grid, X[r], Z[r]);
                BlitAnd(Thumbnails[r], Grid, X[r], Z[r]);
            }
        CopyImage(Grid, View);
        BlitXor(Thumbnails[current], View, X[current], Z[current]);
        RefreshBitmap(View, Bitmap);
        Picture.SetBitmap(&Bitmap);
        if (labelled) {
            // As the main window marks them at every refresh.
            std::vector<MapRoomMark> marks;
            marks.reserve(80);
            for (int r = 0; r < 80; ++r)
                marks.push_back({QRect(X[r], Z[r], 102, 102), r + 1,
                                 QStringLiteral("Pomieszczenie %1").arg(r + 1), r == current});
            Picture.SetRoomMarks(std::move(marks));
        }
        QPainter painter(&Screen);
        Picture.render(&painter);
    }
};

// Argument 0: the map as it was drawn before the rooms were marked; 1: every
// room tinted and labelled with its number and name.
void BM_MapRedraw80Rooms(benchmark::State& state) {
    EightyRooms map;
    int current = 0;
    for (auto _ : state) {
        map.Redraw(current, state.range(0) != 0);
        current = (current + 1) % 80;
        benchmark::DoNotOptimize(map.Screen.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapRedraw80Rooms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    // The map picture is a widget: it needs an application, no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
