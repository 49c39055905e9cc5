// Tone filters on screenshot-sized pictures: each step alone and all five in the pipeline's
// order, the program's fast path beside the plain per-pixel formulas.

#include "BenchImages.h"
#include "image/ToneReference.h"
#include "image/ToneTable.h"

#include <benchmark/benchmark.h>

namespace {
// Amounts of a typical filter preset.
constexpr double kGamma = 1.8;
// The same amounts go to the fast and the reference versions, so both do the same work.
constexpr int32_t kBoost = 60, kBrightness = 20, kContrast = 40;

void FastAutoLevels(RgbImage& image) {
    // A fresh ToneTable per call, so anything it builds inside AutoLevels is part of the timing.
    ToneTable().AutoLevels(image, 0);
}
void FastGamma(RgbImage& image) {
    // Gamma is done as a levels table over the full 0 to 255 input and output range, changing only
    // the gamma; building the table is timed.
    ToneTable table;
    table.BuildLevels(0, 255, 0, 255, kGamma);
    table.Apply(image);
}
void FastDesaturate(RgbImage& image) {
    ToneTable().Desaturate(image);
}
void FastColorBoost(RgbImage& image) {
    ToneTable().ColorBoost(image, kBoost);
}
void FastBrightnessContrast(RgbImage& image) {
    ToneTable table;
    table.BuildBrightnessContrast(kBrightness, kContrast);
    table.Apply(image);
}
// The comma operator runs the five steps left to right: auto levels, gamma, desaturate, colour
// boost, then brightness and contrast.
void FastAllFive(RgbImage& image) {
    FastAutoLevels(image), FastGamma(image), FastDesaturate(image), FastColorBoost(image),
        FastBrightnessContrast(image);
}

void ReferenceAutoLevels(RgbImage& image) {
    ToneReference::AutoLevels(image, 0);
}
void ReferenceGamma(RgbImage& image) {
    // The reference gamma still builds its table with ToneTable, so only the per-pixel application
    // of the mapping differs from the fast path.
    ToneTable table;
    table.BuildLevels(0, 255, 0, 255, kGamma);
    ToneReference::Apply(table.mapping(), image);
}
void ReferenceDesaturate(RgbImage& image) {
    ToneReference::Desaturate(image);
}
void ReferenceColorBoost(RgbImage& image) {
    ToneReference::ColorBoost(image, kBoost);
}
void ReferenceBrightnessContrast(RgbImage& image) {
    // Same table as the fast version; only the way it is applied to the pixels differs.
    ToneTable table;
    table.BuildBrightnessContrast(kBrightness, kContrast);
    ToneReference::Apply(table.mapping(), image);
}
void ReferenceAllFive(RgbImage& image) {
    ReferenceAutoLevels(image), ReferenceGamma(image), ReferenceDesaturate(image), ReferenceColorBoost(image),
        ReferenceBrightnessContrast(image);
}

// Each run starts from the untouched picture, as the pipeline does; the copy is not timed.
void RunToneStep(benchmark::State& state, void (*step)(RgbImage&)) {
    const RgbImage& screenshot = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    RgbImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = screenshot;
        image.pixels.Detach();  // a copy of its own, made outside the timing
        state.ResumeTiming();
        step(image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    // Counts the RGB buffer once per iteration, even for AllFive, which runs five steps over it.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(screenshot.pixels.size()));
}

// Every tone benchmark runs exactly 8 iterations at both screen sizes, so fast and reference
// versions get the same number of runs whatever their speed.
#define TONE_BENCHMARK(name, function)             \
    BENCHMARK_CAPTURE(RunToneStep, name, function) \
        ->Args({1920, 1080})                       \
        ->Args({3840, 2160})                       \
        ->Iterations(8)                            \
        ->Unit(benchmark::kMillisecond)

// Fast and reference versions of each step are registered side by side so their times can be
// compared row by row.
TONE_BENCHMARK(AutoLevels_Fast, FastAutoLevels);
TONE_BENCHMARK(AutoLevels_Reference, ReferenceAutoLevels);
TONE_BENCHMARK(Gamma_Fast, FastGamma);
TONE_BENCHMARK(Gamma_Reference, ReferenceGamma);
TONE_BENCHMARK(Desaturate_Fast, FastDesaturate);
TONE_BENCHMARK(Desaturate_Reference, ReferenceDesaturate);
TONE_BENCHMARK(ColorBoost_Fast, FastColorBoost);
TONE_BENCHMARK(ColorBoost_Reference, ReferenceColorBoost);
TONE_BENCHMARK(BrightnessContrast_Fast, FastBrightnessContrast);
TONE_BENCHMARK(BrightnessContrast_Reference, ReferenceBrightnessContrast);
TONE_BENCHMARK(AllFive_Fast, FastAllFive);
TONE_BENCHMARK(AllFive_Reference, ReferenceAllFive);
}  // namespace
