#pragma once
// A compositor of the least kind for the screen copy client's tests. On a thread of its own it
// serves one client over a socket pair: shared memory, one output of 4 x 2 pixels at (10, 20) of
// the layout named "FAKE-1", its xdg output, and the screen copy manager where offered. Asked to
// copy, it fills the client's buffer (32-bit XBGR, rows padded, stored bottom to top), refuses, or
// never answers.

#include <atomic>
#include <cstdint>
#include <thread>

struct wl_display;

class FakeScreencopyCompositor {
public:
    enum class Copy { Fills, Refuses, NeverAnswers, NotOffered };

    explicit FakeScreencopyCompositor(Copy copy);
    ~FakeScreencopyCompositor();
    FakeScreencopyCompositor(const FakeScreencopyCompositor&) = delete;
    FakeScreencopyCompositor& operator=(const FakeScreencopyCompositor&) = delete;

    // The client's end, for WAYLAND_SOCKET (which the client takes over).
    int ClientFd() const { return clientFd_; }

    // The red, green and blue of the output's pixel (x, y) as it shows.
    static uint8_t Channel(int x, int y, int channel) { return uint8_t(40 * y + 10 * x + channel); }
    static constexpr int kWidth = 4;
    static constexpr int kHeight = 2;

private:
    wl_display* display_;
    Copy copy_;
    int clientFd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
