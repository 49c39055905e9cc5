/*
 * Keeps a count of finished items and redraws a 40-column bar in place on stderr after each one,
 * but only for more than one item on a terminal; Advance counts and draws under the mutex.
 */
#include "cli/ProgressBar.h"

#include <unistd.h>
#include <cstdio>

ProgressBar::ProgressBar(size_t total) : total_(total), visible_(total > 1 && isatty(STDERR_FILENO)) {
    Draw();
}

ProgressBar::~ProgressBar() {
    if (visible_) std::fputc('\n', stderr);
}

void ProgressBar::Advance() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++done_;
    Draw();
}

void ProgressBar::Draw() {
    if (!visible_) return;
    constexpr size_t kWidth = 40;
    // Integer division rounds down: 3 of 8 done fills 3*40/8 = 15 columns.
    size_t filled = total_ ? done_ * kWidth / total_ : kWidth;
    char bar[kWidth + 1];
    for (size_t i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
    bar[kWidth] = '\0';
    std::fprintf(stderr, "\r[%s] %zu/%zu", bar, done_, total_);
    std::fflush(stderr);
}
