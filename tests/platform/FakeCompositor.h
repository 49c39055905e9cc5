#pragma once
// A compositor of the least kind for the data-control client's tests. On a thread of its own it
// serves one client over a socket pair: it offers a seat and the chosen data-control managers,
// keeps the selection the way a compositor does (a new one cancels the old), records what the
// client asks for, and sends the events a test asks it to send.

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct wl_client;
struct wl_display;
struct wl_event_source;
struct wl_resource;

class FakeCompositor {
public:
    struct Offered {
        bool seat = true;
        bool ext = true;
        bool wlr = true;
    };
    // What the client has done so far.
    struct Seen {
        std::string boundManager;  // the interface name, empty when none was bound
        int selectionsSet = 0;
        std::vector<std::string> selectionTypes;  // of the source last set
        int offersMade = 0;                       // other clients' offers sent to the client
        int offersAlive = 0;                      // of those, the ones it still holds
    };

    explicit FakeCompositor(Offered offered);
    ~FakeCompositor();
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // The client's end, for WAYLAND_SOCKET (which the client takes over).
    int ClientFd() const { return clientFd_; }
    Seen Snapshot();

    // Asks the selection's source for a type, to be written to fd (taken over).
    void RequestSelection(const std::string& mimeType, int fd);
    // Another client's text becomes the selection.
    void SelectOtherClientsText();
    // The client's data device ends; the connection ends.
    void FinishDevice();
    void CloseConnection();

    // For the protocol handlers (compositor thread, lock held).
    struct State;

private:
    void Run(std::function<void(State&)> task);

    std::mutex mutex_;
    State* state_;
    int clientFd_ = -1;
    int wakeFd_ = -1;
    wl_event_source* wake_ = nullptr;
    std::thread thread_;
};
