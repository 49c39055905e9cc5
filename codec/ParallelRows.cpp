#include "codec/ParallelRows.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {
// Below this much work (roughly byte operations) a band is not worth a thread.
constexpr int64_t kMinWorkPerBand = 1 << 16;

int ThreadLimit() {
    static const int limit = [] {
        int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
        if (const char* text = std::getenv("GRABORA_THREADS")) {
            int asked = std::atoi(text);
            if (asked >= 1) return std::min(asked, 64);
        }
        return std::min(hardware, 64);
    }();
    return limit;
}
}  // namespace

int ParallelBandCount(int64_t count, int64_t workPerRow) {
    if (count <= 1) return 1;
    int64_t work = count * std::max<int64_t>(workPerRow, 1);
    int64_t bands = std::min<int64_t>({int64_t(ThreadLimit()), count, std::max<int64_t>(1, work / kMinWorkPerBand)});
    return int(bands);
}

void ParallelRows(int64_t count, int64_t workPerRow, const std::function<void(int64_t begin, int64_t end)>& body) {
    if (count <= 0) return;
    int bands = ParallelBandCount(count, workPerRow);
    if (bands == 1) {
        body(0, count);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(size_t(bands - 1));
    for (int band = 1; band < bands; ++band) {
        int64_t begin = count * band / bands, end = count * (band + 1) / bands;
        workers.emplace_back([&body, begin, end] { body(begin, end); });
    }
    body(0, count / bands);
    for (auto& worker : workers) worker.join();
}
