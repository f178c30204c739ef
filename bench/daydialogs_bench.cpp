// Thumbnails of the personal-day editor: one year-file picture (inflated, reduced
// to 49 percent) and one of the user's photos (read, scaled and cut to 60 x 82).
// The editor makes them a slice at a time between events; these numbers say how
// long a slice holds the dialog up.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_support.h"
#include "daydata/dialog_models.h"
#include "daydata/yearbuild.h"
#include "daydata/yearfile.h"
#include "imaging/dib.h"
#include "imaging/formats.h"
#include "platform/files.h"

namespace {

std::vector<uint8_t> Picture(int w, int h, int seed) {
    q::Block dib(CreateDib(w, h, nullptr, 24));
    q::Locked<BitmapInfoHeader> p(dib.get());
    uint8_t* bits = DibBits(p.get());
    const size_t stride = DibStride(w, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = bits + size_t(y) * stride + size_t(x) * 3;
            px[0] = uint8_t(x + seed), px[1] = uint8_t(y * 3), px[2] = uint8_t((x ^ y) + seed);
        }
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(p.get());
    return std::vector<uint8_t>(raw, raw + MemSize(dib.get()));
}

// A year with a 120 x 165 picture on every day.
const std::string& YearOfPictures() {
    static const std::string path = [] {
        q::YearBuildInput in;
        for (int d = 0; d < q::kYearSlots; ++d) {
            in.days[d].text = "Day " + std::to_string(d);
            in.days[d].picture = Picture(120, 165, d);
        }
        const std::string file = bench::TempFile("pictures.year");
        q::WriteFileAtomic(file, q::WriteYearFile(in));
        return file;
    }();
    return path;
}

// range(0): 0 for a year of packed pictures made here, 1 for the build's sample year (JPEG pictures).
void BM_InternalThumbnail(benchmark::State& state) {
    q::YearFile file(state.range(0) ? std::string(QUELLARY_PROGRAM_DIR) + "/Quellary3.year" : YearOfPictures());
    q::YearHeader header;
    if (!file.IsOpen() || !q::ReadYearHeader(file, header)) {
        state.SkipWithError("no year file");
        return;
    }
    std::vector<int> slots;
    for (int n = 0; n < q::kYearSlots; ++n)
        if (header.PictureOffset[n]) slots.push_back(n);
    if (slots.empty()) {
        state.SkipWithError("the year has no pictures");
        return;
    }
    state.SetLabel(std::to_string(slots.size()) + " pictures");
    size_t i = 0;
    for (auto _ : state) {
        q::Block picture(q::LoadYearPicture(file, header, slots[i], header.Flags, "/tmp"));
        q::Block thumb(q::InternalPictureThumbnail(picture.get()));
        benchmark::DoNotOptimize(thumb.get());
        i = (i + 1) % slots.size();
    }
}
BENCHMARK(BM_InternalThumbnail)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A photo of the given size, as a JPEG when the codec writes one, else a BMP.
void BM_UserThumbnail(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    q::Block dib(CreateDib(w, h, nullptr, 24));
    std::string path = bench::TempFile("photo.jpg");
    if (!WriteImageFile(path.c_str(), dib.get())) {
        path = bench::TempFile("photo.bmp");
        WriteImageFile(path.c_str(), dib.get());
    }
    state.SetLabel(q::ExtensionOf(path));
    for (auto _ : state) {
        q::Block thumb(q::UserPictureThumbnailOfFile(path));
        if (!thumb) {
            state.SkipWithError("the photo cannot be read");
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_UserThumbnail)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
