// BMP writing and reading of screenshot-sized pictures, through the page cache in /tmp.

#include "BenchImages.h"

#include "codec/ImgKit.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <string>

namespace {

// The process id keeps concurrent benchmark runs off each other's scratch file, and the role keeps
// the save and load benchmarks apart.
std::string ScratchBmp(const char* role) {
    return "/tmp/grabora-bench-" + std::to_string(getpid()) + "-" + role + ".bmp";
}

void BM_SaveBmp24(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    const std::string path = ScratchBmp("save");
    for (auto _ : state)
        if (!ImgSaveBmp24(path, image)) state.SkipWithError("ImgSaveBmp24 failed");
    // Bytes processed counts the raw RGB buffer, not the file on disk, so the reported rate is in
    // picture bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.pixels.size()));
    unlink(path.c_str());
}

void BM_LoadBmp24(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    const std::string path = ScratchBmp("load");
    // The file is written once before the timed loop, so every load reads the same bytes.
    if (!ImgSaveBmp24(path, image)) state.SkipWithError("ImgSaveBmp24 failed");
    for (auto _ : state) benchmark::DoNotOptimize(ImgLoadBmp(path));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.pixels.size()));
    unlink(path.c_str());
}

}  // namespace

// Real time is measured because writing goes through the kernel and file system, not just this
// thread's CPU.
BENCHMARK(BM_SaveBmp24)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBmp24)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();
