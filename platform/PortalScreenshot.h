#pragma once
// The screen through org.freedesktop.portal.Screenshot, for Wayland sessions: the portal writes
// a PNG in device pixels and names it by a URI. Its answer is outside input: only a local file
// that reads as a PNG of the expected size becomes the frozen screen, and every other answer is
// a message saying what went wrong and what is needed. A portal that never answers is given up
// after a bounded wait.

#include "capture/ScreenSource.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

#include <chrono>

inline constexpr std::chrono::milliseconds kPortalScreenshotWait{30000};

// A read through the portal, and whether the desktop refused it outright (response code 2): a
// desktop that keeps a stored answer, as GNOME keeps a "Deny" to its "Allow Applications to Take
// Screenshots?", refuses every later request at once, and only an interactive request (the
// desktop's own screenshot dialog) gets past it.
struct PortalScreenRead {
    ScreenReadResult result;
    bool deniedByDesktop = false;
};

// What the portal handed back, checked: the picture, or why there is none. `expected` is the
// screen's size in device pixels; an interactive answer (a window the user chose) may have any
// size and passes no size. The file is deleted when it lies in the temporary folder, where the
// portal left it for us alone.
PortalScreenRead PictureFromPortalAnswer(uint32_t code, const QVariantMap& results, const ScreenSize* expected);

class PortalScreenshot : public ScreenSource {
public:
    explicit PortalScreenshot(QDBusConnection bus = QDBusConnection::sessionBus(),
                              std::chrono::milliseconds wait = kPortalScreenshotWait)
        : bus_(std::move(bus)), wait_(wait) {}

    // Without asking the user: the whole screen, which must be the size of `area`. The portal
    // hands over the screen as a whole, so `area` is the screen from its top-left corner.
    ScreenReadResult ReadScreen(const ScreenRect& area) override;
    // The same, telling a refusal by the desktop apart; and through the desktop's own dialog,
    // which the desktop's stored permission does not stop.
    PortalScreenRead ReadScreenOrRefusal(const ScreenRect& area);
    // The portal lets the user choose what to take (a window); any size.
    ScreenReadResult ChooseInteractively();
    // Without asking, of whatever size the portal gives (no toolkit knows the screen's): the
    // whole desktop; telling a refusal by the desktop apart; and through the desktop's own dialog.
    ScreenReadResult ReadWholeDesktop();
    PortalScreenRead ReadWholeDesktopOrRefusal();
    ScreenReadResult ReadWholeDesktopInteractively();

private:
    PortalScreenRead Take(bool interactive, const ScreenSize* expected);

    QDBusConnection bus_;
    std::chrono::milliseconds wait_;
};
