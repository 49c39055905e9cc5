/*
 * Sets up and uses an MIT-SHM segment backed by a memfd. XcbCanShareMemory checks the extension
 * version and that the socket is local. Attach creates, sizes and maps the memory and hands its
 * descriptor to the server, ReadZPixmap has the server fill it, and the destructor detaches and
 * unmaps it. The connection must stay open for the segment's whole life, because the destructor
 * sends a request on it.
 */
#include "platform/XcbSharedSegment.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>

namespace {

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Only an AF_UNIX socket can pass a file descriptor to the server.
bool IsLocalSocket(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.ss_family == AF_UNIX;
}

}  // namespace

bool XcbCanShareMemory(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present || !IsLocalSocket(xcb_get_file_descriptor(connection))) return false;
    XcbReply<xcb_shm_query_version_reply_t> version(
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr), &std::free);
    // 1.2 is the first version with the AttachFd request used by Attach.
    return version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
}

std::unique_ptr<XcbSharedSegment> XcbSharedSegment::Attach(xcb_connection_t* connection, size_t size) {
    const int fd = memfd_create("grabora-screen", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* data = MAP_FAILED;
    // The memfd is sized before it is mapped; if either step fails, data stays MAP_FAILED and the
    // descriptor is closed.
    if (ftruncate(fd, off_t(size)) == 0) data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    // The library sends the descriptor with the request and closes it.
    const xcb_shm_seg_t id = xcb_generate_id(connection);
    // xcb_request_check waits for the server's answer, so a refused attach is seen here rather
    // than arriving later as a stray error.
    xcb_generic_error_t* error = xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, id, fd, 0));
    if (error || xcb_connection_has_error(connection)) {
        std::free(error);
        munmap(data, size);
        return nullptr;
    }
    return std::unique_ptr<XcbSharedSegment>(new XcbSharedSegment(connection, id, static_cast<uint8_t*>(data), size));
}

XcbSharedSegment::~XcbSharedSegment() {
    // Checked, so that an error goes nowhere rather than to the toolkit sharing the connection.
    xcb_discard_reply(connection_, xcb_shm_detach_checked(connection_, id_).sequence);
    munmap(data_, size_);
}

std::optional<size_t> XcbSharedSegment::ReadZPixmap(xcb_drawable_t drawable, int16_t x, int16_t y, uint16_t width,
                                                    uint16_t height) {
    xcb_generic_error_t* error = nullptr;
    XcbReply<xcb_shm_get_image_reply_t> reply(
        xcb_shm_get_image_reply(
            connection_,
            xcb_shm_get_image(connection_, drawable, x, y, width, height, ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, 0),
            &error),
        &std::free);
    std::free(error);
    // A size beyond the mapping is refused, so callers never read past it.
    if (!reply || reply->size > size_) return std::nullopt;
    return size_t(reply->size);
}
