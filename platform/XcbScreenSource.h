#pragma once
// Reading the screen of an X display into a packed 24-bit picture, once per capture. Plain xcb,
// so the command-line tool captures without any toolkit.

#include "capture/ScreenSource.h"

#include <xcb/xcb.h>

#include <memory>

class XcbSharedSegment;

// How the server lays out one pixel of the screen (24- or 32-bit true colour).
struct ZPixmapLayout {
    int bytesPerPixel = 4;
    bool mostSignificantFirst = false;
    uint32_t redMask = 0xFF0000;
    uint32_t greenMask = 0x00FF00;
    uint32_t blueMask = 0x0000FF;
};

// One row of server pixels as packed R, G, B bytes: any layout through its masks ...
void ConvertZPixmapRowByMasks(const uint8_t* in, uint8_t* out, int32_t width, const ZPixmapLayout& layout);
// ... and the same, with a byte shuffle for the usual 32-bit little-endian layout.
void ConvertZPixmapRow(const uint8_t* in, uint8_t* out, int32_t width, const ZPixmapLayout& layout);

// The root window's size: the whole X screen, every monitor in it.
ScreenSize XcbScreenSize(const xcb_screen_t& screen);

// An own connection to $DISPLAY (or the given display) with its default screen; for the
// command-line tool.
class XcbDisplay {
public:
    explicit XcbDisplay(const char* displayName = nullptr);
    ~XcbDisplay();
    XcbDisplay(const XcbDisplay&) = delete;
    XcbDisplay& operator=(const XcbDisplay&) = delete;

    // Null when the display could not be opened.
    xcb_connection_t* Connection() const { return screen_ ? connection_ : nullptr; }
    const xcb_screen_t* Screen() const { return screen_; }

private:
    xcb_connection_t* connection_ = nullptr;
    const xcb_screen_t* screen_ = nullptr;
};

// The screen of an X connection: the program's (the toolkit's) or the command-line tool's own.
// Reads `area`, a rectangle in root coordinates (a monitor, or the whole screen); parts of it
// beyond the root stay black. A read fails with a message when the server is gone, refuses it, or
// uses a pixel layout other than true colour in 24 or 32 bits.
//
// Reads go through memory shared with a server on this machine where it offers that, with the
// same pixels as the plain read through the socket. The segment stays for the next read of the
// same size, as setting one up again costs a page fault a page on both sides. Any failure there
// drops the segment and falls back to the plain read; later reads try shared memory again only if
// it has worked before. The connection must outlive the object, which detaches the segment.
class XcbScreen : public ScreenSource {
public:
    enum class Transfer {
        SharedWherePossible,
        SocketOnly,  // the plain read alone, for comparisons
    };

    XcbScreen(xcb_connection_t* connection, const xcb_screen_t& screen,
              Transfer transfer = Transfer::SharedWherePossible);
    ~XcbScreen() override;
    XcbScreen(const XcbScreen&) = delete;
    XcbScreen& operator=(const XcbScreen&) = delete;
    ScreenReadResult ReadScreen(const ScreenRect& area) override;

    // Whether the last successful read came through shared memory.
    bool LastReadShared() const { return lastReadShared_; }

private:
    // The ZPixmap of `visible`, `bytes` long, in the shared segment; null when shared memory cannot
    // be had or the server fails with it in any way.
    const uint8_t* ReadThroughSharedMemory(const ScreenRect& visible, size_t bytes);

    xcb_connection_t* connection_;
    const xcb_screen_t& screen_;
    std::unique_ptr<XcbSharedSegment> segment_;
    bool sharedRefused_;
    bool sharedWorked_ = false;
    bool lastReadShared_ = false;
};
