/*
 * Reads the whole Wayland desktop once, through the wlr screen copy protocol, on a connection of
 * its own. Read makes three bounded waits. The first lists the globals. The second binds each
 * output with its xdg output and a frame request, so that layout and buffer description arrive
 * together. The third runs after each frame has been given a memfd buffer, and lasts until every
 * frame is ready or failed. The listeners only record into Screencopy or into the Output they were
 * registered with. Read then turns the Outputs into OutputFrames for ComposeDesktop, and
 * ReadDesktopThroughScreencopy turns a failed allocation into an error result.
 */
#include "platform/WaylandScreencopy.h"

#include "capture/OutputFrames.h"
#include "platform/protocols/screencopy-client.h"

#include <wayland-client.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The compositor's numbers are outside input: a frame beyond this on a side is no real output.
constexpr uint32_t kLargestSide = 1u << 15;
// Output names need the xdg output protocol's second version.
constexpr uint32_t kXdgOutputVersion = 2;

// One output's state across a read: its registry name, the objects bound for it, its logical
// layout, and its frame's description and outcome. It also holds the mapped memory that the
// compositor copies the frame into.
struct Output {
    uint32_t global = 0;
    wl_output* output = nullptr;
    zxdg_output_v1* xdg = nullptr;
    zwlr_screencopy_frame_v1* frame = nullptr;
    std::string name;
    int32_t x = 0, y = 0, logicalWidth = 0, logicalHeight = 0;
    OutputTransform transform = OutputTransform::Normal;
    // The frame's buffer as the compositor describes it.
    bool described = false;
    uint32_t format = 0, width = 0, height = 0, stride = 0;
    bool yInverted = false;
    bool ready = false, failed = false;
    // Our memory the compositor copies into.
    int fd = -1;
    void* pixels = MAP_FAILED;
    size_t size = 0;
    wl_shm_pool* pool = nullptr;
    wl_buffer* buffer = nullptr;

    // Releases in exactly the reverse order of creation, each member only if it was made, so an
    // Output abandoned at any step of Read is released whole.
    ~Output() {
        if (buffer) wl_buffer_destroy(buffer);
        if (pool) wl_shm_pool_destroy(pool);
        if (pixels != MAP_FAILED) munmap(pixels, size);
        if (fd >= 0) close(fd);
        if (frame) zwlr_screencopy_frame_v1_destroy(frame);
        if (xdg) zxdg_output_v1_destroy(xdg);
        if (output) wl_output_destroy(output);  // version 1 has no request to release it
    }

    // A failed frame counts as finished, so one refusal ends the copy wait at once instead of
    // running it to the deadline.
    bool Finished() const { return ready || failed; }
};

// Owns the display connection (disconnected in the destructor) and everything bound on it; Offered
// is meaningful once Read's first round trip has filled managerName_.
class Screencopy {
public:
    explicit Screencopy(wl_display* display) : display_(display) {}
    ~Screencopy();

    ScreenReadResult Read(Clock::time_point deadline);
    bool Offered() const { return managerName_ != 0; }

private:
    struct Listeners;

    bool DispatchUntil(const std::function<bool()>& done, Clock::time_point deadline);
    bool Roundtrip(Clock::time_point deadline);
    std::string ShareMemory(Output& output);

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_screencopy_manager_v1* manager_ = nullptr;
    zxdg_output_manager_v1* xdgManager_ = nullptr;
    // Registry names as Global recorded them (0: not offered); xdgManagerVersion_ is the
    // advertised version, checked before binding.
    uint32_t shmName_ = 0, managerName_ = 0, xdgManagerName_ = 0, xdgManagerVersion_ = 0;
    std::vector<std::unique_ptr<Output>> outputs_;
    // Set by Global when an output record cannot be allocated; Read throws only after the round
    // trip, once the library's C frames are left.
    bool outOfMemory_ = false;
};

struct Screencopy::Listeners {
    // Only records names, so Read sees the whole list before binding anything. Outputs are
    // collected only until manager_ is bound.
    static void Global(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
        auto* self = static_cast<Screencopy*>(data);
        if (std::strcmp(interface, wl_shm_interface.name) == 0) {
            self->shmName_ = name;
        } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
            self->managerName_ = name;
        } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
            self->xdgManagerName_ = name;
            self->xdgManagerVersion_ = version;
        } else if (std::strcmp(interface, wl_output_interface.name) == 0 && !self->manager_) {
            // An output that comes once the frames are asked for waits for the next read.
            // No exception may cross the library's C code: an output without memory for it makes
            // the read fail.
            try {
                self->outputs_.push_back(std::make_unique<Output>());
                self->outputs_.back()->global = name;
            } catch (const std::bad_alloc&) {
                self->outOfMemory_ = true;
            }
        }
    }
    static void GlobalRemove(void*, wl_registry*, uint32_t) {}

    // Only the transform is kept, cast directly from the protocol's number; position and size come
    // from the xdg output in logical coordinates.
    static void Geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                         int32_t transform) {
        static_cast<Output*>(data)->transform = OutputTransform(uint32_t(transform));
    }
    static void Mode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
    static void Done(void*, wl_output*) {}
    static void Scale(void*, wl_output*, int32_t) {}
    static void Name(void*, wl_output*, const char*) {}
    static void Description(void*, wl_output*, const char*) {}

    static void LogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        auto* output = static_cast<Output*>(data);
        output->x = x;
        output->y = y;
    }
    static void LogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        auto* output = static_cast<Output*>(data);
        output->logicalWidth = width;
        output->logicalHeight = height;
    }
    static void XdgDone(void*, zxdg_output_v1*) {}
    // A name that cannot be stored marks the output failed, which Read reports after the
    // description round trip.
    static void XdgName(void* data, zxdg_output_v1*, const char* name) {
        try {
            static_cast<Output*>(data)->name = name;
        } catch (const std::bad_alloc&) {
            static_cast<Output*>(data)->failed = true;
        }
    }
    static void XdgDescription(void*, zxdg_output_v1*, const char*) {}

    // The shared-memory buffer the compositor wants; if it is sent again, the last description
    // wins, and ShareMemory checks it before allocating.
    static void Buffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width, uint32_t height,
                       uint32_t stride) {
        auto* output = static_cast<Output*>(data);
        output->described = true;
        output->format = format;
        output->width = width;
        output->height = height;
        output->stride = stride;
    }
    static void Flags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
        // Y_INVERT means the rows arrive bottom-up; the flag is passed on to the composition.
        static_cast<Output*>(data)->yInverted = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
    }
    static void Ready(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
        static_cast<Output*>(data)->ready = true;
    }
    static void Failed(void* data, zwlr_screencopy_frame_v1*) { static_cast<Output*>(data)->failed = true; }

    // data is a bool on Roundtrip's stack; Roundtrip destroys the callback before returning, so
    // the pointer is not used after that.
    static void Synced(void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }

    // Static tables in the order of the protocol's events, so they outlive every object they are
    // attached to.
    static constexpr wl_registry_listener kRegistry = {Global, GlobalRemove};
    static constexpr wl_output_listener kOutput = {Geometry, Mode, Done, Scale, Name, Description};
    static constexpr zxdg_output_v1_listener kXdgOutput = {LogicalPosition, LogicalSize, XdgDone, XdgName,
                                                           XdgDescription};
    static constexpr zwlr_screencopy_frame_v1_listener kFrame = {Buffer, Flags, Ready, Failed};
    static constexpr wl_callback_listener kCallback = {Synced};
};

// Outputs go first, so frames, buffers and wl_outputs are destroyed while the managers and the
// connection still exist; the disconnect closes the connection handed in at construction.
Screencopy::~Screencopy() {
    outputs_.clear();
    if (manager_) zwlr_screencopy_manager_v1_destroy(manager_);
    if (xdgManager_) zxdg_output_manager_v1_destroy(xdgManager_);
    if (shm_) wl_shm_destroy(shm_);
    if (registry_) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// Handles what the compositor sends until done() holds, waiting for it no longer than the
// deadline; false on a timeout or a broken connection.
bool Screencopy::DispatchUntil(const std::function<bool()>& done, Clock::time_point deadline) {
    for (;;) {
        if (wl_display_dispatch_pending(display_) < 0) return false;
        if (done()) return true;
        if (wl_display_prepare_read(display_) != 0) continue;
        // A flush that would block (EAGAIN) still goes on to poll; what is left is sent on the
        // next turn.
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display_);
            return false;
        }
        // Rounded up, so 0.3 ms left waits 1 ms instead of none; once the deadline has passed,
        // poll is skipped and counts as a timeout.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd socket = {wl_display_get_fd(display_), POLLIN, 0};
        const int polled = left.count() > 0 ? poll(&socket, 1, int(left.count())) : 0;
        // errno is read right after poll, so the check sees poll's own error.
        const bool interrupted = polled < 0 && errno == EINTR;
        if (polled <= 0) {
            wl_display_cancel_read(display_);
            // A signal restarts the turn with the remaining time recomputed; a timeout or any
            // other poll error fails.
            if (interrupted) continue;
            return false;
        }
        if (wl_display_read_events(display_) < 0) return false;
    }
}

// The sync callback's done comes after the compositor has handled every earlier request, so once
// synced holds, all answers to what was sent before have been dispatched.
bool Screencopy::Roundtrip(Clock::time_point deadline) {
    bool synced = false;
    wl_callback* callback = wl_display_sync(display_);
    wl_callback_add_listener(callback, &Listeners::kCallback, &synced);
    const bool answered = DispatchUntil([&synced] { return synced; }, deadline);
    wl_callback_destroy(callback);
    return answered;
}

// A memfd the size of the frame, mapped here and handed to the compositor as the frame's buffer.
std::string Screencopy::ShareMemory(Output& output) {
    if (!output.described) return "the compositor described no shared-memory buffer for " + output.name;
    if (!FramePixelsOf(output.format))
        return "output " + output.name + " sends pixels in a layout not read here (format " +
               std::to_string(output.format) + ")";
    // Each side at most 32768; a stride below 4 bytes per pixel is refused, and the pool size must
    // fit its int32. For example, 3840×2160 at stride 15360 gives 33,177,600 bytes, well within
    // the limit.
    if (output.width == 0 || output.height == 0 || output.width > kLargestSide || output.height > kLargestSide ||
        output.stride / 4 < output.width || uint64_t(output.stride) * output.height > uint64_t(INT32_MAX))
        return "output " + output.name + " describes an impossible frame";
    output.size = size_t(output.stride) * output.height;
    // MFD_CLOEXEC keeps the descriptor out of child processes; the compositor gets it through the
    // pool.
    output.fd = memfd_create("grabora-screencopy", MFD_CLOEXEC);
    // errno comes from whichever of memfd_create or ftruncate failed.
    if (output.fd < 0 || ftruncate(output.fd, off_t(output.size)) != 0)
        return std::string("no shared memory for the frame: ") + std::strerror(errno);
    output.pixels = mmap(nullptr, output.size, PROT_READ | PROT_WRITE, MAP_SHARED, output.fd, 0);
    if (output.pixels == MAP_FAILED) return std::string("no shared memory for the frame: ") + std::strerror(errno);
    output.pool = wl_shm_create_pool(shm_, output.fd, int32_t(output.size));
    output.buffer = wl_shm_pool_create_buffer(output.pool, 0, int32_t(output.width), int32_t(output.height),
                                              int32_t(output.stride), output.format);
    // The compositor answers with ready or failed, which Read waits for.
    zwlr_screencopy_frame_v1_copy(output.frame, output.buffer);
    return {};
}

// Not meant to be repeated: it creates the registry and binds the globals for this one read.
ScreenReadResult Screencopy::Read(Clock::time_point deadline) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &Listeners::kRegistry, this);
    if (!Roundtrip(deadline)) return {std::nullopt, "the compositor did not answer"};
    // Raised here, outside the callback, and caught by ReadDesktopThroughScreencopy.
    if (outOfMemory_) throw std::bad_alloc();
    if (!managerName_) return {std::nullopt, std::string("the compositor offers no ") + kScreencopyProtocol};
    // Version 2 of the xdg output is needed for the names used in messages and in the frames.
    if (!shmName_ || xdgManagerVersion_ < kXdgOutputVersion || outputs_.empty())
        return {std::nullopt, "the compositor tells no shared memory, outputs or their layout"};
    shm_ = static_cast<wl_shm*>(wl_registry_bind(registry_, shmName_, &wl_shm_interface, 1));
    manager_ = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry_, managerName_, &zwlr_screencopy_manager_v1_interface, 1));
    xdgManager_ = static_cast<zxdg_output_manager_v1*>(
        wl_registry_bind(registry_, xdgManagerName_, &zxdg_output_manager_v1_interface, kXdgOutputVersion));
    // Each output's layout and its frame's description come in one round trip; the frame is the
    // output's next one, the pointer not laid over it (as the portal's pictures have it on GNOME).
    for (const std::unique_ptr<Output>& output : outputs_) {
        output->output = static_cast<wl_output*>(wl_registry_bind(registry_, output->global, &wl_output_interface, 1));
        wl_output_add_listener(output->output, &Listeners::kOutput, output.get());
        output->xdg = zxdg_output_manager_v1_get_xdg_output(xdgManager_, output->output);
        zxdg_output_v1_add_listener(output->xdg, &Listeners::kXdgOutput, output.get());
        output->frame = zwlr_screencopy_manager_v1_capture_output(manager_, 0, output->output);
        zwlr_screencopy_frame_v1_add_listener(output->frame, &Listeners::kFrame, output.get());
    }
    // After this, each Output holds its name, layout, transform and buffer description, or is
    // marked failed.
    if (!Roundtrip(deadline)) return {std::nullopt, "the compositor did not describe its outputs in time"};
    // The first output without memory ends the read; memory already shared is released with the
    // Outputs when Screencopy is destroyed.
    for (const std::unique_ptr<Output>& output : outputs_) {
        if (output->failed) return {std::nullopt, "the compositor refused to copy output " + output->name};
        const std::string trouble = ShareMemory(*output);
        if (!trouble.empty()) return {std::nullopt, trouble};
    }
    const auto copied = [this] {
        for (const std::unique_ptr<Output>& output : outputs_)
            if (!output->Finished()) return false;
        return true;
    };
    if (!DispatchUntil(copied, deadline)) return {std::nullopt, "the compositor did not copy the outputs in time"};
    std::vector<OutputFrame> frames;
    for (const std::unique_ptr<Output>& output : outputs_) {
        if (output->failed) return {std::nullopt, "the compositor failed to copy output " + output->name};
        // Left, top, right, bottom in logical coordinates: an output at (1920,0) with logical size
        // 1280×720 gives {1920,0,3200,720}, while the width and height that follow are the
        // buffer's pixels and may differ. FramePixelsOf was checked in ShareMemory, so the
        // dereference holds, and the pixels stay mapped until after ComposeDesktop returns.
        frames.push_back({{output->name,
                           {output->x, output->y, output->x + output->logicalWidth, output->y + output->logicalHeight}},
                          int32_t(output->width),
                          int32_t(output->height),
                          int32_t(output->stride),
                          *FramePixelsOf(output->format),
                          output->yInverted,
                          output->transform,
                          static_cast<const uint8_t*>(output->pixels)});
    }
    std::optional<RgbImage> picture = ComposeDesktop(frames);
    if (!picture) return {std::nullopt, "the outputs' frames do not fit their layout"};
    return {std::move(picture), {}};
}

}  // namespace

// Exact, case-sensitive match; unset, empty or any other value is Automatic.
ScreenReadPreference CurrentScreenReadPreference() {
    const char* set = std::getenv("GRABORA_SCREEN_READ");
    const std::string way = set ? set : "";
    if (way == "portal") return ScreenReadPreference::Portal;
    if (way == "screencopy") return ScreenReadPreference::Screencopy;
    return ScreenReadPreference::Automatic;
}

// Portal returns at once without a read. Automatic returns only a picture; a failed read falls
// back to the portal, with failure written only if the compositor offered the protocol.
std::optional<ScreenReadResult> ReadDesktopBeforePortal(std::string& failure) {
    const ScreenReadPreference preference = CurrentScreenReadPreference();
    if (preference == ScreenReadPreference::Portal) return std::nullopt;
    ScreencopyRead copy = ReadDesktopThroughScreencopy();
    if (copy.result.image || preference == ScreenReadPreference::Screencopy) return std::move(copy.result);
    if (copy.offered) failure = copy.result.error;
    return std::nullopt;
}

// One deadline, fixed here, bounds all three waits of Read together. Screencopy owns the display
// from here on and disconnects it on every return, including the out-of-memory one; Offered is
// reported even when the read fails.
ScreencopyRead ReadDesktopThroughScreencopy(std::chrono::milliseconds wait) {
    const Clock::time_point deadline = Clock::now() + wait;
    // Without the name the library would try "wayland-0", which may be another desktop's.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) return {{std::nullopt, "no Wayland display"}};
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return {{std::nullopt, "no connection to the Wayland compositor"}};
    Screencopy screencopy(display);
    try {
        ScreenReadResult result = screencopy.Read(deadline);
        return {std::move(result), screencopy.Offered()};
    } catch (const std::bad_alloc&) {
        return {{std::nullopt, "out of memory for the desktop's picture"}, screencopy.Offered()};
    }
}
