// The document's whole pipeline, stage by stage and as the full chain a user would switch on,
// on screenshot-like captures. Peak resident memory is reported beside the time.

#include "BenchImages.h"
#include "document/CVistrelDoc.h"
#include "settings/MemoryProfileStore.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <functional>

namespace {
// Switches on the options of every stage in kStages except feather: resize, sharpen, the tone
// filters, buttonize, border and shadow together.
void FullChain(DocumentOptions& o) {
    o.Resize = 1, o.Type = 0, o.Percent = 50;
    o.Sharpen = 1;
    o.PhotoFilter = 1, o.AutoLevel = 1, o.Gamma = 1, o.BW = 1, o.Boost = 1, o.Contrast = 1, o.Bright = 1;
    o.IBoost = 40, o.IBright = 10;
    o.Butonize = 1, o.Border = 1, o.Shadow = 1;
}

// Each entry pairs a label with a function that sets only its own stage's options; state.range(0)
// indexes this array.
const std::pair<const char*, std::function<void(DocumentOptions&)>> kStages[] = {
    {"no effects", [](DocumentOptions&) {}},
    {"resize 50%", [](DocumentOptions& o) { o.Resize = 1, o.Type = 0, o.Percent = 50; }},
    {"sharpen", [](DocumentOptions& o) { o.Sharpen = 1; }},
    {"tone filters",
     [](DocumentOptions& o) {
         o.PhotoFilter = 1, o.AutoLevel = 1, o.Gamma = 1, o.BW = 1, o.Boost = 1, o.Contrast = 1, o.Bright = 1;
         o.IBoost = 40, o.IBright = 10;
     }},
    {"feather", [](DocumentOptions& o) { o.Feather = 1; }},
    {"buttonize", [](DocumentOptions& o) { o.Butonize = 1; }},
    {"border", [](DocumentOptions& o) { o.Border = 1; }},
    {"shadow", [](DocumentOptions& o) { o.Shadow = 1; }},
    {"full chain", FullChain},
};

void BM_Process(benchmark::State& state) {
    // The registrations below run the index densely from 0 to the last entry, so it always stays
    // in range.
    const auto& [name, configure] = kStages[state.range(0)];
    const RgbImage& capture = BenchScreenshot(int(state.range(1)), int(state.range(2)));
    CVistrelDoc document(MemoryProfileStore(), "/tmp");
    // The options are set before the capture is handed over and stay the same for every timed
    // Process call.
    configure(document);
    document.ReplaceRawImage(capture);
    for (auto _ : state) document.Process(nullptr);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetLabel(name);
    // getrusage reports ru_maxrss in kilobytes on Linux, so dividing by 1024 gives megabytes; it
    // is the process's peak so far, including earlier benchmarks in the same run.
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["capture_MB"] = double(capture.pixels.size()) / (1024.0 * 1024.0);
}
}  // namespace

// Two registrations, one per screen size, each covering every stage from 0 to std::size(kStages) -
// 1.
BENCHMARK(BM_Process)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kStages)) - 1, 1), {1920}, {1080}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Process)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kStages)) - 1, 1), {3840}, {2160}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
