// Colour reduction and GIF writing of screenshot-sized pictures, as a GIF auto-save runs them.

#include "BenchImages.h"
#include "codec/ImgKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// One fixed path, without the process id, used by both GIF-writing benchmarks; each removes it
// when done.
const std::string kGifPath = "/tmp/grabora-bench-quantize.gif";

// The third argument is the number of colours asked of ImgQuantize; 256 and 16 are each measured
// at both sizes.
void BM_Quantize(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    // Declared outside the loop, so each call writes into the same index and palette objects.
    IndexedImage indices;
    Palette palette;
    for (auto _ : state) {
        ImgQuantize(image, indices, int(state.range(2)), palette);
        benchmark::DoNotOptimize(indices.indices.data());
    }
}
BENCHMARK(BM_Quantize)
    ->Args({1920, 1080, 256})
    ->Args({3840, 2160, 256})
    ->Args({1920, 1080, 16})
    ->Args({3840, 2160, 16})
    ->Unit(benchmark::kMillisecond);

void BM_SaveGif(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    IndexedImage indices;
    Palette palette;
    // Quantizing once before the loop leaves only the GIF writer in the timing.
    ImgQuantize(image, indices, 256, palette);
    for (auto _ : state) ImgSaveGif(kGifPath, indices, 0, -1, palette);
    // The size is read by seeking to the end of the file the last iteration wrote; if opening
    // fails, no bytes counter is reported.
    std::FILE* file = std::fopen(kGifPath.c_str(), "rb");
    if (file) {
        std::fseek(file, 0, SEEK_END);
        state.counters["bytes"] = double(std::ftell(file));
        std::fclose(file);
    }
    std::remove(kGifPath.c_str());
}
BENCHMARK(BM_SaveGif)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_QuantizeAndSaveGif(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    IndexedImage indices;
    Palette palette;
    // Both steps sit in the timed loop, giving the cost of one complete quantize-and-write.
    for (auto _ : state) {
        ImgQuantize(image, indices, 256, palette);
        ImgSaveGif(kGifPath, indices, 0, -1, palette);
    }
    std::remove(kGifPath.c_str());
}
BENCHMARK(BM_QuantizeAndSaveGif)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
