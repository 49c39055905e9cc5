/*
 * Serves the screen copy client's tests from an in-process compositor. The constructor registers
 * shared memory, one wl_output, the xdg output manager and, except for NotOffered, the screencopy
 * manager. It gives one end of a socket pair to libwayland as the only client and keeps the other
 * for the test, while a thread flushes and dispatches the display until the destructor sets stop_.
 * Each frame carries a pointer to copy_, so CopyFrame answers by that mode.
 */
#include "platform/FakeScreencopyCompositor.h"

#include "platform/protocols/screencopy-server.h"

#include <wayland-server.h>

#include <sys/socket.h>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

using Fake = FakeScreencopyCompositor;

// Each row is 16 bytes of four pixels plus 8 bytes of padding, 24 in all. A reader that takes
// width times four as the stride would read the wrong rows.
constexpr uint32_t kXbgr8888 = WL_SHM_FORMAT_XBGR8888;
constexpr int32_t kStride = Fake::kWidth * 4 + 8;

// The manager and every frame it makes share the user data &copy_, so this reads the mode the
// compositor was built with.
Fake::Copy CopyOf(wl_resource* resource) {
    return *static_cast<Fake::Copy*>(wl_resource_get_user_data(resource));
}

void DestroyResource(wl_client*, wl_resource* resource) {
    wl_resource_destroy(resource);
}

// Picture row y goes to buffer row kHeight - 1 - y, so the buffer holds the picture bottom to top,
// which is what the Y_INVERT flag sent afterwards declares; with two rows, picture row 0 starts at
// byte 24. Bytes 0 to 2 of each pixel take channels 0 to 2, the fourth byte is left as it was, and
// a buffer that is not shared memory is not touched.
void Fill(wl_resource* buffer) {
    wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
    if (!shm) return;
    wl_shm_buffer_begin_access(shm);
    auto* rows = static_cast<uint8_t*>(wl_shm_buffer_get_data(shm));
    for (int y = 0; y < Fake::kHeight; ++y) {
        uint8_t* row = rows + (Fake::kHeight - 1 - y) * kStride;
        for (int x = 0; x < Fake::kWidth; ++x)
            for (int channel = 0; channel < 3; ++channel) row[x * 4 + channel] = Fake::Channel(x, y, channel);
    }
    wl_shm_buffer_end_access(shm);
}

// NeverAnswers sends nothing, so the client has to give up by its own time limit; NotOffered
// cannot reach here because its manager global is never created.
void CopyFrame(wl_client*, wl_resource* frame, wl_resource* buffer) {
    switch (CopyOf(frame)) {
        case Fake::Copy::Fills:
            Fill(buffer);
            zwlr_screencopy_frame_v1_send_flags(frame, ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT);
            zwlr_screencopy_frame_v1_send_ready(frame, 0, 0, 0);
            break;
        case Fake::Copy::Refuses: zwlr_screencopy_frame_v1_send_failed(frame); break;
        case Fake::Copy::NeverAnswers:
        case Fake::Copy::NotOffered: break;
    }
}
const struct zwlr_screencopy_frame_v1_interface kFrame = {CopyFrame, DestroyResource};

// The frame is version 1 and whichever output the client names is ignored; the buffer event goes
// out at once with the fixed format, size and stride.
void CaptureOutput(wl_client* client, wl_resource* manager, uint32_t id, int32_t, wl_resource*) {
    wl_resource* frame = wl_resource_create(client, &zwlr_screencopy_frame_v1_interface, 1, id);
    wl_resource_set_implementation(frame, &kFrame, wl_resource_get_user_data(manager), nullptr);
    zwlr_screencopy_frame_v1_send_buffer(frame, kXbgr8888, Fake::kWidth, Fake::kHeight, kStride);
}
void CaptureOutputRegion(wl_client*, wl_resource*, uint32_t, int32_t, wl_resource*, int32_t, int32_t, int32_t,
                         int32_t) {}
const struct zwlr_screencopy_manager_v1_interface kManager = {CaptureOutput, CaptureOutputRegion, DestroyResource};

// Gives the same origin and size as BindOutput, and the name the client uses in its messages about
// this output.
void GetXdgOutput(wl_client* client, wl_resource* manager, uint32_t id, wl_resource*) {
    wl_resource* output = wl_resource_create(client, &zxdg_output_v1_interface, wl_resource_get_version(manager), id);
    static const struct zxdg_output_v1_interface kXdgOutput = {DestroyResource};
    wl_resource_set_implementation(output, &kXdgOutput, nullptr, nullptr);
    zxdg_output_v1_send_logical_position(output, 10, 20);
    zxdg_output_v1_send_logical_size(output, Fake::kWidth, Fake::kHeight);
    zxdg_output_v1_send_name(output, "FAKE-1");
    zxdg_output_v1_send_done(output);
}
const struct zxdg_output_manager_v1_interface kXdgManager = {DestroyResource, GetXdgOutput};

void BindOutput(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource* output = wl_resource_create(client, &wl_output_interface, int(version), id);
    wl_resource_set_implementation(output, nullptr, nullptr, nullptr);
    wl_output_send_geometry(output, 10, 20, 0, 0, WL_OUTPUT_SUBPIXEL_UNKNOWN, "fake", "fake",
                            WL_OUTPUT_TRANSFORM_NORMAL);
    // The refresh rate is in millihertz, so 60000 is 60 Hz.
    wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT, Fake::kWidth, Fake::kHeight, 60000);
}

void BindXdgManager(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource* manager = wl_resource_create(client, &zxdg_output_manager_v1_interface, int(version), id);
    wl_resource_set_implementation(manager, &kXdgManager, nullptr, nullptr);
}

void BindManager(wl_client* client, void* copy, uint32_t version, uint32_t id) {
    wl_resource* manager = wl_resource_create(client, &zwlr_screencopy_manager_v1_interface, int(version), id);
    wl_resource_set_implementation(manager, &kManager, copy, nullptr);
}

}  // namespace

FakeScreencopyCompositor::FakeScreencopyCompositor(Copy copy) : display_(wl_display_create()), copy_(copy) {
    wl_display_init_shm(display_);
    wl_display_add_shm_format(display_, kXbgr8888);
    wl_global_create(display_, &wl_output_interface, 1, nullptr, BindOutput);
    wl_global_create(display_, &zxdg_output_manager_v1_interface, 2, nullptr, BindXdgManager);
    if (copy != Copy::NotOffered)
        wl_global_create(display_, &zwlr_screencopy_manager_v1_interface, 1, &copy_, BindManager);
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) throw std::runtime_error("socketpair");
    wl_client_create(display_, fds[0]);
    clientFd_ = fds[1];
    // The 20 ms dispatch timeout bounds how long the loop takes to see stop_.
    thread_ = std::thread([this] {
        wl_event_loop* loop = wl_display_get_event_loop(display_);
        while (!stop_) {
            wl_display_flush_clients(display_);
            wl_event_loop_dispatch(loop, 20);
        }
    });
}

// The thread is joined before the display is destroyed, so it never dispatches on a freed display.
FakeScreencopyCompositor::~FakeScreencopyCompositor() {
    stop_ = true;
    thread_.join();
    wl_display_destroy_clients(display_);
    wl_display_destroy(display_);
}
