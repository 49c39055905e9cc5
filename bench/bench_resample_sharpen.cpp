// Resizing to 50 % with the linear filter and sharpening at strength 12 (the default Value 25)
// on screenshot-sized pictures, the program's fast paths beside the plain reference versions.

#include "BenchImages.h"
#include "codec/ImgKit.h"
#include "codec/SharpenReference.h"
#include "image/Resample.h"
#include "image/ResampleReference.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kDefaultStrength = 12;

using Resampler = void (*)(const RgbImage&, RgbImage&, ResampleFilter);
using Sharpener = bool (*)(const RgbImage&, RgbImage&, int);

// The destination is allocated inside the timed loop, as the pipeline allocates it per run.
void RunHalve(benchmark::State& state, Resampler resampler) {
    const RgbImage& screenshot = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        RgbImage half = MakeRgbImage(screenshot.width / 2, screenshot.height / 2);
        resampler(screenshot, half, ResampleFilter::Linear);
        benchmark::DoNotOptimize(half.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(screenshot.width) * screenshot.height);
}

void RunSharpen(benchmark::State& state, Sharpener sharpen) {
    const RgbImage& screenshot = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    RgbImage sharpened = MakeRgbImage(screenshot.width, screenshot.height);
    for (auto _ : state) {
        sharpen(screenshot, sharpened, kDefaultStrength);
        benchmark::DoNotOptimize(sharpened.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(screenshot.width) * screenshot.height);
}

void SizedScreens(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
}
}  // namespace

BENCHMARK_CAPTURE(RunHalve, Fast, Resample)->Apply(SizedScreens);
BENCHMARK_CAPTURE(RunHalve, Reference, ResampleReference)->Apply(SizedScreens)->Iterations(3);
BENCHMARK_CAPTURE(RunSharpen, Fast, ImgSharpen)->Apply(SizedScreens);
BENCHMARK_CAPTURE(RunSharpen, Reference, ImgSharpenReference)->Apply(SizedScreens)->Iterations(3);
