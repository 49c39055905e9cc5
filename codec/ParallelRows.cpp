#include "codec/ParallelRows.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <system_error>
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
    // A band that throws (out of memory halfway through) lets the others finish; the first
    // exception then reaches the caller, who drops the half-done picture.
    std::vector<std::exception_ptr> failures(static_cast<size_t>(bands));
    auto run = [&body, &failures](int band, int64_t begin, int64_t end) {
        try {
            body(begin, end);
        } catch (...) {
            failures[size_t(band)] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(size_t(bands - 1));
    for (int band = 1; band < bands; ++band) {
        int64_t begin = count * band / bands, end = count * (band + 1) / bands;
        try {
            workers.emplace_back(run, band, begin, end);
        } catch (const std::system_error&) {
            run(band, begin, end);  // no thread to be had: the caller does this band too
        }
    }
    run(0, 0, count / bands);
    for (auto& worker : workers) worker.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}
