#pragma once
// Memory shared with the X server (the MIT-SHM extension), so that the server writes a screen read
// straight into it instead of sending the pixels through the socket: at 3840 x 2160 that saves
// 33 MB of socket traffic a read. The memory goes to the server as a file descriptor over the
// local socket, so only a server on this machine can take it, and no other process can attach it
// by a number.

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

// Whether the server takes shared memory as a file descriptor (the extension's version 1.2) and
// the connection is a local socket, which can carry one.
bool XcbCanShareMemory(xcb_connection_t* connection);

// One segment attached to the server; detached and unmapped when it goes.
class XcbSharedSegment {
public:
    // Null when the memory cannot be had or the server does not attach it.
    static std::unique_ptr<XcbSharedSegment> Attach(xcb_connection_t* connection, size_t size);
    ~XcbSharedSegment();
    XcbSharedSegment(const XcbSharedSegment&) = delete;
    XcbSharedSegment& operator=(const XcbSharedSegment&) = delete;

    // Has the server write the rectangle of `drawable`, as a ZPixmap, to the start of the segment;
    // the number of bytes it wrote, or nothing when it refused.
    std::optional<size_t> ReadZPixmap(xcb_drawable_t drawable, int16_t x, int16_t y, uint16_t width, uint16_t height);
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    XcbSharedSegment(xcb_connection_t* connection, xcb_shm_seg_t id, uint8_t* data, size_t size)
        : connection_(connection), id_(id), data_(data), size_(size) {}

    xcb_connection_t* connection_;
    xcb_shm_seg_t id_;
    uint8_t* data_;
    size_t size_;
};
