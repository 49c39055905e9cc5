// JPEG and PNG writers and readers on screenshot-like pictures. Compare by hand with
// `cjpeg -quality 80`, `vips pngsave --compression 1` and ImageMagick's default PNG.

#include "BenchImages.h"
#include "codec/ImgKit.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <string>

namespace {

// The ending carries its own dot; the process id keeps parallel runs on separate files.
std::string ScratchPath(const char* ending) {
    return "/tmp/grabora-bench-" + std::to_string(getpid()) + ending;
}

// Gives -1 when stat fails, for example when no file was written, and that -1 then shows in the
// bytes counter.
int64_t FileSize(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? int64_t(info.st_size) : -1;
}

void BM_ImgSaveJpgQuality80(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    const std::string path = ScratchPath(".jpg");
    for (auto _ : state)
        if (!ImgSaveJpg(path, image, 80)) state.SkipWithError("ImgSaveJpg failed");
    // Size of the file left by the last iteration; every iteration writes the same picture, so
    // this is the output size for these settings.
    state.counters["bytes"] = double(FileSize(path));
    std::remove(path.c_str());
}

void BM_ImgSavePng24(benchmark::State& state) {
    const RgbImage& image = BenchScreenshot(int(state.range(0)), int(state.range(1)));
    const std::string path = ScratchPath(".png");
    for (auto _ : state)
        if (!ImgSavePng24(path, image)) state.SkipWithError("ImgSavePng24 failed");
    state.counters["bytes"] = double(FileSize(path));
    std::remove(path.c_str());
}

// The file is written once outside the timing at quality 80, the same as the save benchmark, so
// loads decode what that writer makes.
void BM_ImgLoadJpg(benchmark::State& state) {
    const std::string path = ScratchPath(".jpg");
    ImgSaveJpg(path, BenchScreenshot(int(state.range(0)), int(state.range(1))), 80);
    // DoNotOptimize keeps the decoded result from being thrown away, so the whole decode is timed.
    for (auto _ : state) benchmark::DoNotOptimize(ImgLoadJpg(path));
    std::remove(path.c_str());
}

void BM_ImgLoadPng(benchmark::State& state) {
    const std::string path = ScratchPath(".png");
    ImgSavePng24(path, BenchScreenshot(int(state.range(0)), int(state.range(1))));
    for (auto _ : state) benchmark::DoNotOptimize(ImgLoadPng(path));
    std::remove(path.c_str());
}

}  // namespace

// Each pair of arguments is the picture's width and height, read through state.range(0) and
// state.range(1).
BENCHMARK(BM_ImgSaveJpgQuality80)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImgSavePng24)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImgLoadJpg)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImgLoadPng)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
