// Shape effects and the mask blur on screenshot-sized pictures: the program's fast paths beside
// the plain per-pixel versions (those only for a few iterations: they take seconds).

#include "BenchImages.h"
#include "image/GaussianBlur.h"
#include "image/ShapeEffects.h"
#include "image/ShapeEffectsReference.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// All three channels at 255, passed as the colour argument of feather and shadow.
constexpr uint32_t kWhite = 0xFFFFFF;
// Fixed iteration count for the reference versions, applied through ReferenceScreenSizes.
constexpr int kReferenceIterations = 2;

// A one-channel picture to blur: the screenshot's grey, so the blur sees real edges.
const std::vector<uint8_t>& GreyScreenshot(int width, int height) {
    // The grey buffer and the size it was made for persist across calls; it is rebuilt only when
    // another size is asked, so alternating 1920 x 1080 and 3840 x 2160 runs rebuild it each time.
    static std::vector<uint8_t> grey;
    static int madeWidth = 0, madeHeight = 0;
    if (madeWidth != width || madeHeight != height) {
        const RgbImage& rgb = BenchScreenshot(width, height);
        grey.resize(size_t(width) * size_t(height));
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = uint8_t((rgb.pixels[3 * i] + rgb.pixels[3 * i + 1] + rgb.pixels[3 * i + 2]) / 3);
        madeWidth = width, madeHeight = height;
    }
    return grey;
}

// Gives the fast blur the same plain function signature as reference::GaussianBlurRun; a new
// GaussianBlur is made per call, so its construction is timed too.
void FastBlur(uint8_t* mask, int32_t w, int32_t h, double sigma) {
    GaussianBlur().Run(mask, w, h, sigma);
}

void RunBlur(benchmark::State& state, void (*blur)(uint8_t*, int32_t, int32_t, double), double sigma) {
    const int32_t w = int32_t(state.range(0)), h = int32_t(state.range(1));
    const std::vector<uint8_t>& grey = GreyScreenshot(w, h);
    std::vector<uint8_t> mask;
    for (auto _ : state) {
        // The blur works in place, so each iteration restores the grey picture first, with that
        // copy kept out of the timing.
        state.PauseTiming();
        mask = grey;
        state.ResumeTiming();
        blur(mask.data(), w, h, sigma);
        benchmark::DoNotOptimize(mask.data());
    }
}

void FastFeather(RgbImage& image) {
    ApplyFeather(image, kWhite);
}
void ReferenceFeather(RgbImage& image) {
    reference::ApplyFeather(image, kWhite);
}
void FastShadow(RgbImage& image) {
    AddShadow(image, kWhite);
}
void ReferenceShadow(RgbImage& image) {
    // The reference shadow returns a new image instead of changing its argument, so the result is
    // assigned back, inside the timed part.
    image = reference::AddShadow(image, kWhite);
}

// Each run starts from the untouched picture, as the pipeline does; the copy is not timed.
void RunEffect(benchmark::State& state, void (*effect)(RgbImage&)) {
    const RgbImage& screenshot = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    RgbImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = screenshot;
        image.pixels.Detach();  // a copy of its own, made outside the timing
        state.ResumeTiming();
        effect(image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}

void ScreenSizes(benchmark::internal::Benchmark* b) {
    b->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
}
// Adds the fixed iteration count on top of the shared sizes, unit and real-time setting.
void ReferenceScreenSizes(benchmark::internal::Benchmark* b) {
    ScreenSizes(b);
    b->Iterations(kReferenceIterations);
}
}  // namespace

// Sigmas 1.6 and 3.2 are each measured for the fast and the reference blur at both screen sizes.
BENCHMARK_CAPTURE(RunBlur, FastSigma16, FastBlur, 1.6)->Apply(ScreenSizes);
BENCHMARK_CAPTURE(RunBlur, ReferenceSigma16, reference::GaussianBlurRun, 1.6)->Apply(ReferenceScreenSizes);
BENCHMARK_CAPTURE(RunBlur, FastSigma32, FastBlur, 3.2)->Apply(ScreenSizes);
BENCHMARK_CAPTURE(RunBlur, ReferenceSigma32, reference::GaussianBlurRun, 3.2)->Apply(ReferenceScreenSizes);
BENCHMARK_CAPTURE(RunEffect, FastFeather, FastFeather)->Apply(ScreenSizes);
BENCHMARK_CAPTURE(RunEffect, ReferenceFeather, ReferenceFeather)->Apply(ReferenceScreenSizes);
// ApplyButtonize and AddBorder already fit RunEffect's signature and are passed directly; feather
// and shadow need wrappers to supply the colour.
BENCHMARK_CAPTURE(RunEffect, FastButtonize, ApplyButtonize)->Apply(ScreenSizes);
BENCHMARK_CAPTURE(RunEffect, ReferenceButtonize, reference::ApplyButtonize)->Apply(ReferenceScreenSizes);
BENCHMARK_CAPTURE(RunEffect, FastBorder, AddBorder)->Apply(ScreenSizes);
BENCHMARK_CAPTURE(RunEffect, ReferenceBorder, reference::AddBorder)->Apply(ReferenceScreenSizes);
BENCHMARK_CAPTURE(RunEffect, FastShadow, FastShadow)->Apply(ScreenSizes);
BENCHMARK_CAPTURE(RunEffect, ReferenceShadow, ReferenceShadow)->Apply(ReferenceScreenSizes);
