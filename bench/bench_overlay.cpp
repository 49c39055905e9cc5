// The capture overlay at 3840 x 2160: what one pointer move costs to render (the repaint area
// the logic names, rendered by PaintOverlayArea) in each kind of choosing, and the opening paint
// of the whole screen.

#include "BenchImages.h"
#include "capture/OverlayPainter.h"
#include "capture/OverlayStateMachine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr ScreenSize kScreen{3840, 2160};

// Moves the pointer back and forth by one pixel, rendering each repaint area like the widget.
void RenderMoves(benchmark::State& state, CaptureOverlayLogic& logic, ScreenPoint at) {
    const RgbImage& frozen = BenchScreenshot(kScreen.width, kScreen.height);
    const OverlayLook look;
    int64_t pixels = 0;
    int step = 0;
    for (auto _ : state) {
        const OverlayReaction reaction = logic.PointerMoved({at.x + (step++ & 1), at.y});
        const OverlayPicture picture = PaintOverlayArea(logic, frozen, *reaction.repaint, look);
        pixels += picture.area.Width() * picture.area.Height();
        benchmark::DoNotOptimize(picture.pixels.pixels.data());
    }
    state.counters["pixels/move"] = benchmark::Counter(double(pixels) / double(state.iterations()));
}

void BM_OverlayMove_FirstCorner(benchmark::State& state) {
    CaptureOverlayLogic logic(OverlaySetup::Region(state.range(0) != 0), kScreen);
    logic.Open();
    RenderMoves(state, logic, {1900, 1000});
}
BENCHMARK(BM_OverlayMove_FirstCorner)->Arg(0)->Arg(1)->ArgName("magnifier")->Unit(benchmark::kMicrosecond);

// The second corner repaints the whole selection's band: a large selection is the worst case.
void BM_OverlayMove_SecondCorner(benchmark::State& state) {
    CaptureOverlayLogic logic(OverlaySetup::Region(state.range(1) != 0), kScreen);
    logic.Open();
    logic.PointerMoved({100, 100});
    logic.Button(MouseButton::Left, ButtonAction::Press);
    const int32_t side = int32_t(state.range(0));
    RenderMoves(state, logic, {100 + side, 100 + side * 9 / 16});
}
BENCHMARK(BM_OverlayMove_SecondCorner)
    ->ArgsProduct({{200, 1000, 3600}, {0, 1}})
    ->ArgNames({"selection", "magnifier"})
    ->Unit(benchmark::kMicrosecond);

void BM_OverlayOpeningPaint(benchmark::State& state) {
    const RgbImage& frozen = BenchScreenshot(kScreen.width, kScreen.height);
    CaptureOverlayLogic logic(OverlaySetup::Region(false), kScreen);
    const OverlayReaction opening = logic.Open();
    for (auto _ : state) {
        const OverlayPicture picture = PaintOverlayArea(logic, frozen, *opening.repaint, OverlayLook{});
        benchmark::DoNotOptimize(picture.pixels.pixels.data());
    }
}
BENCHMARK(BM_OverlayOpeningPaint)->Unit(benchmark::kMillisecond);

}  // namespace
