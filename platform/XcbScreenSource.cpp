/*
 * Captures a rectangle of the X root window into a packed RGB picture. ReadScreen checks the
 * connection, clips the area to the root, and finds the root visual's depth and pixmap format.
 * From these it works out the row layout, fetches the visible part through a shared segment or a
 * GetImage reply, and converts row by row. The segment and the sharedRefused_/sharedWorked_ flags
 * last between reads, so a segment of the same byte size is reused and a server that never managed
 * shared memory is not asked again. XcbDisplay opens its own connection and keeps the screen the
 * display name selects.
 */
#include "platform/XcbScreenSource.h"

#include "codec/ChannelMask.h"
#include "platform/XcbSharedSegment.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace {

constexpr const char* kServerGone = "the X server is gone or refused the connection";

// Searches every allowed depth's visuals for root_visual; depth is written only when it is found,
// and null means the root visual is not listed.
const xcb_visualtype_t* RootVisual(const xcb_screen_t& screen, uint8_t& depth) {
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual) {
                depth = depths.data->depth;
                return visuals.data;
            }
        }
    }
    return nullptr;
}

// The first pixmap format of that depth; its bits_per_pixel and scanline_pad decide how the server
// packs one row.
const xcb_format_t* PixmapFormat(const xcb_setup_t* setup, uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth) return formats.data;
    }
    return nullptr;
}

// How the server lays out the visible part of a read, and where that part goes in the picture.
struct ZPixmapRows {
    ZPixmapLayout layout;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t stride = 0;
    size_t column = 0;  // bytes into each row of the picture
    int32_t firstRow = 0;

    // Whole rows including their padding, e.g. stride 7680 for 1080 rows gives 8294400 bytes.
    uint64_t Bytes() const { return stride * uint64_t(height); }
};

// Server row y lands at picture row firstRow + y, `column` bytes in, so picture pixels outside the
// visible part are never written.
void ConvertZPixmap(const uint8_t* data, const ZPixmapRows& rows, RgbImage& image) {
    for (int32_t y = 0; y < rows.height; ++y) {
        ConvertZPixmapRow(data + rows.stride * uint64_t(y), image.row(rows.firstRow + y) + rows.column, rows.width,
                          rows.layout);
    }
}

}  // namespace

void ConvertZPixmapRowByMasks(const uint8_t* in, uint8_t* out, int32_t width, const ZPixmapLayout& layout) {
    // A mask that MakeChannelMask rejects becomes a default ChannelMask instead of failing the
    // row.
    const ChannelMask red = MakeChannelMask(layout.redMask, 32).value_or(ChannelMask{});
    const ChannelMask green = MakeChannelMask(layout.greenMask, 32).value_or(ChannelMask{});
    const ChannelMask blue = MakeChannelMask(layout.blueMask, 32).value_or(ChannelMask{});
    const int size = layout.bytesPerPixel;
    for (int32_t x = 0; x < width; ++x, in += size, out += 3) {
        uint32_t pixel = 0;
        // Assembles the pixel in the server's byte order: for LSB-first bytes B, G, R, X the loop
        // reads in[3] first, giving X<<24 | R<<16 | G<<8 | B.
        for (int b = 0; b < size; ++b) pixel = (pixel << 8) | in[layout.mostSignificantFirst ? b : size - 1 - b];
        out[0] = red.Scale(pixel);
        out[1] = green.Scale(pixel);
        out[2] = blue.Scale(pixel);
    }
}

void ConvertZPixmapRow(const uint8_t* in, uint8_t* out, int32_t width, const ZPixmapLayout& layout) {
    // Only 4-byte LSB-first pixels with the standard masks take the shuffle; 24-bit pixels and
    // every other layout go through the masks.
    const bool usual = layout.bytesPerPixel == 4 && !layout.mostSignificantFirst && layout.redMask == 0xFF0000 &&
                       layout.greenMask == 0x00FF00 && layout.blueMask == 0x0000FF;
    if (!usual) {
        ConvertZPixmapRowByMasks(in, out, width, layout);
        return;
    }
    // Bytes B, G, R, unused.
    for (int32_t x = 0; x < width; ++x, in += 4, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
    }
}

ScreenSize XcbScreenSize(const xcb_screen_t& screen) {
    return {screen.width_in_pixels, screen.height_in_pixels};
}

XcbScreen::XcbScreen(xcb_connection_t* connection, const xcb_screen_t& screen, Transfer transfer)
    : connection_(connection), screen_(screen), sharedRefused_(transfer == Transfer::SocketOnly) {}

XcbScreen::~XcbScreen() = default;

const uint8_t* XcbScreen::ReadThroughSharedMemory(const ScreenRect& visible, size_t bytes) {
    // A segment of another size is dropped before anything else, even when shared memory then
    // turns out to be unavailable.
    if (!segment_ || segment_->Size() != bytes) {
        segment_.reset();
        if (!XcbCanShareMemory(connection_)) return nullptr;
        segment_ = XcbSharedSegment::Attach(connection_, bytes);
        if (!segment_) return nullptr;
    }
    const std::optional<size_t> written =
        segment_->ReadZPixmap(screen_.root, int16_t(visible.left), int16_t(visible.top), uint16_t(visible.Width()),
                              uint16_t(visible.Height()));
    // A short or refused write drops the segment, so the next shared read attaches a new one.
    if (!written || *written < bytes) {
        segment_.reset();
        return nullptr;
    }
    return segment_->Data();
}

ScreenReadResult XcbScreen::ReadScreen(const ScreenRect& area) {
    // Cleared first, so every return except the shared-memory success leaves it false.
    lastReadShared_ = false;
    ScreenReadResult result;
    if (!connection_ || xcb_connection_has_error(connection_)) {
        result.error = kServerGone;
        return result;
    }
    const ScreenRect visible = Intersection(area, ScreenRectOf(XcbScreenSize(screen_)));
    // The read requests carry width and height in 16 bits; an area wider or taller than 0xFFFF, or
    // lying wholly off the root, is not read.
    if (area.Width() > 0xFFFF || area.Height() > 0xFFFF || visible.IsEmpty()) {
        result.error = "the screen has no readable size";
        return result;
    }
    uint8_t depth = 0;
    const xcb_visualtype_t* visual = RootVisual(screen_, depth);
    const xcb_format_t* format = visual ? PixmapFormat(xcb_get_setup(connection_), depth) : nullptr;
    // Only true colour at 24 or 32 bits per pixel passes, which keeps bytesPerPixel at 3 or 4
    // below.
    if (!format || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR ||
        (format->bits_per_pixel != 24 && format->bits_per_pixel != 32)) {
        result.error = "the screen's pixel layout is not 24- or 32-bit true colour";
        return result;
    }

    ZPixmapRows rows;
    rows.width = int32_t(visible.Width());
    rows.height = int32_t(visible.Height());
    const uint64_t rowBits = uint64_t(rows.width) * format->bits_per_pixel;
    const uint64_t pad = format->scanline_pad ? format->scanline_pad : 8;
    // Rows are padded to scanline_pad bits, and a pad of 0 is treated as 8. Example: width 1366 at
    // 24 bits is 32784 bits; padded to 32 bits that is 32800 bits, a stride of 4100 bytes.
    rows.stride = (rowBits + pad - 1) / pad * pad / 8;
    // Example: area.left -100 with visible.left 0 gives column 300 bytes, leaving the first 100
    // picture pixels black.
    rows.column = size_t(visible.left - area.left) * 3;
    rows.firstRow = visible.top - area.top;
    rows.layout.bytesPerPixel = format->bits_per_pixel / 8;
    rows.layout.mostSignificantFirst = xcb_get_setup(connection_)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    rows.layout.redMask = visual->red_mask;
    rows.layout.greenMask = visual->green_mask;
    rows.layout.blueMask = visual->blue_mask;
    std::optional<RgbImage> image;
    // A failed allocation of the whole picture becomes an error result instead of an exception for
    // the caller.
    try {
        image = MakeRgbImage(int32_t(area.Width()), int32_t(area.Height()));
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory for the screen";
        return result;
    }

    if (!sharedRefused_) {
        if (const uint8_t* data = ReadThroughSharedMemory(visible, size_t(rows.Bytes()))) {
            ConvertZPixmap(data, rows, *image);
            sharedWorked_ = lastReadShared_ = true;
            result.image = std::move(image);
            return result;
        }
        // A server that never managed it is not asked again; one that did may have failed just once.
        sharedRefused_ = !sharedWorked_;
    }

    xcb_generic_error_t* error = nullptr;
    // Plane mask ~0u asks for every bit plane.
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen_.root, int16_t(visible.left),
                                          int16_t(visible.top), uint16_t(rows.width), uint16_t(rows.height), ~0u),
                            &error),
        &std::free);
    // The error detail is not used; the connection state alone decides the message below.
    std::free(error);
    if (!reply) {
        result.error =
            xcb_connection_has_error(connection_) ? kServerGone : "the X server refused to hand out the screen";
        return result;
    }
    // Keeps ConvertZPixmap from reading past the end of a short reply.
    if (uint64_t(xcb_get_image_data_length(reply.get())) < rows.Bytes()) {
        result.error = "the X server sent less of the screen than asked for";
        return result;
    }
    ConvertZPixmap(xcb_get_image_data(reply.get()), rows, *image);
    result.image = std::move(image);
    return result;
}

XcbDisplay::XcbDisplay(const char* displayName) {
    int screenNumber = 0;
    // xcb_connect returns a connection object even when it fails, and the destructor disconnects
    // it in either case.
    connection_ = xcb_connect(displayName, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // A screen number beyond the listed screens leaves screen_ null, and Connection() then returns
    // null.
    for (int i = 0; screens.rem && i < screenNumber; ++i) xcb_screen_next(&screens);
    if (screens.rem) screen_ = screens.data;
}

XcbDisplay::~XcbDisplay() {
    xcb_disconnect(connection_);
}
