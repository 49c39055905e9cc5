#pragma once
// The screen through org.freedesktop.portal.Screenshot, for Wayland sessions: the portal writes
// a PNG in device pixels and names it by a URI. Its answer is outside input: only a local file
// that reads as a PNG becomes the frozen screen, and every other answer is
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

// What the portal handed back, checked: the picture, of whatever size, or why there is none. The
// file is deleted when it lies in the temporary folder, where the portal left it for us alone.
PortalScreenRead PictureFromPortalAnswer(uint32_t code, const QVariantMap& results);

class PortalScreenshot {
public:
    explicit PortalScreenshot(QDBusConnection bus = QDBusConnection::sessionBus(),
                              std::chrono::milliseconds wait = kPortalScreenshotWait)
        : bus_(std::move(bus)), wait_(wait) {}

    // The portal lets the user choose what to take (a window); any size.
    ScreenReadResult ChooseInteractively();
    // Without asking, the whole desktop as one picture of whatever size the portal gives (the
    // capture backend maps it to the outputs); telling a refusal by the desktop apart; and through
    // the desktop's own dialog, which the desktop's stored permission does not stop.
    ScreenReadResult ReadWholeDesktop();
    PortalScreenRead ReadWholeDesktopOrRefusal();
    ScreenReadResult ReadWholeDesktopInteractively();

private:
    PortalScreenRead Take(bool interactive);

    QDBusConnection bus_;
    std::chrono::milliseconds wait_;
};
