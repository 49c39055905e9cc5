#pragma once
// A one-line progress bar on stderr, drawn only when stderr is a terminal. Thread-safe.

#include <cstddef>
#include <mutex>

class ProgressBar {
public:
    explicit ProgressBar(size_t total);
    ~ProgressBar();
    void Advance();

private:
    void Draw();
    std::mutex mutex_;
    size_t total_;
    size_t done_ = 0;
    bool visible_;
};
