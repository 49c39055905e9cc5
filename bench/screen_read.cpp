// How long one read of the whole X screen takes through memory shared with the server and through
// the socket: the median of 9 reads each, the two kinds taking turns, on $DISPLAY.
// bench/screen-read.py runs it on a 3840 x 2160 Xvfb.

#include "platform/XcbScreenSource.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kReads = 9;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds for one read; negative when it failed or took the other way.
double TimedRead(XcbScreen& screen, const ScreenRect& area, bool shared) {
    const auto start = std::chrono::steady_clock::now();
    const ScreenReadResult read = screen.ReadScreen(area);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!read.image || screen.LastReadShared() != shared) return -1;
    return took.count();
}

}  // namespace

int main() {
    const XcbDisplay display;
    if (!display.Connection()) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const ScreenRect area = ScreenRectOf(XcbScreenSize(*display.Screen()));
    XcbScreen shared(display.Connection(), *display.Screen());
    XcbScreen plain(display.Connection(), *display.Screen(), XcbScreen::Transfer::SocketOnly);
    std::vector<double> sharedTimes, plainTimes;
    for (int i = 0; i < kReads; ++i) {
        sharedTimes.push_back(TimedRead(shared, area, true));
        plainTimes.push_back(TimedRead(plain, area, false));
        if (sharedTimes.back() < 0 || plainTimes.back() < 0) {
            std::fprintf(stderr, "a read failed or did not go the way asked for\n");
            return 1;
        }
    }
    const double sharedMedian = Median(sharedTimes);
    const double plainMedian = Median(plainTimes);
    std::printf("screen read %dx%d, median of %d: shared memory %.1f ms, socket %.1f ms, %.1fx faster\n",
                int(area.Width()), int(area.Height()), kReads, sharedMedian, plainMedian, plainMedian / sharedMedian);
    return 0;
}
