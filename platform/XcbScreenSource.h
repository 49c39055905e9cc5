#pragma once
// Reading the screen of an X display into a packed 24-bit picture, once per capture. Plain xcb,
// so the command-line tool captures without any toolkit.

#include "capture/ScreenSource.h"

#include <xcb/xcb.h>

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

// The pixels of `area`, a rectangle in root coordinates (a monitor, or the whole screen); parts of
// it beyond the root stay black. Fails with a message when the server is gone, refuses the read,
// or uses a pixel layout other than true colour in 24 or 32 bits.
ScreenReadResult ReadXcbScreen(xcb_connection_t* connection, const xcb_screen_t& screen, const ScreenRect& area);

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

// The screen of the toolkit's (or any open) X connection, for the program's captures.
class XcbScreen : public ScreenSource {
public:
    XcbScreen(xcb_connection_t* connection, const xcb_screen_t& screen) : connection_(connection), screen_(screen) {}
    ScreenReadResult ReadScreen(const ScreenRect& area) override { return ReadXcbScreen(connection_, screen_, area); }

private:
    xcb_connection_t* connection_;
    const xcb_screen_t& screen_;
};
