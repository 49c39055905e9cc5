#pragma once
// Window picking on sway (and i3-compatible compositors), from the layout the compositor publishes
// over its IPC socket. The tree is read once when a capture starts, together with the frozen
// picture, so picking matches what the picture shows. A malformed reply gives no windows, and a
// window whose rectangle is absurd is left out.

#include "capture/DesktopPicture.h"
#include "capture/WindowTree.h"

#include <QByteArray>

#include <optional>

// The visible windows of a get_tree reply on every output, top-down, in the pixels of the desktop's
// picture; the program's own windows (an overlay already open) are left out. Window ids are
// sway's container ids: nothing else may be compared with them.
std::vector<WindowInfo> SwayWindowsFromTree(const QByteArray& json, const DesktopPicture& picture, qint64 ownPid);

// Whether a get_tree reply shows a window of the process `pid` on a visible workspace.
bool SwayTreeShowsProcess(const QByteArray& json, qint64 pid);
// Asks the compositor now; nothing when there is no sway socket or it does not answer.
std::optional<bool> SwayShowsProcess(qint64 pid);
// Whether a get_tree reply shows a window of `pid` on the output named `output`.
bool SwayTreeShowsProcessOn(const QByteArray& json, qint64 pid, const QString& output);

class SwayWindowTree : public WindowTree {
public:
    // Asks the compositor now; nothing when there is no sway socket or it does not answer.
    static std::optional<SwayWindowTree> Read(const DesktopPicture& picture);

    std::vector<WindowInfo> TopLevelWindows() const override { return windows_; }
    std::vector<WindowInfo> Children(WindowId) const override { return {}; }

private:
    explicit SwayWindowTree(std::vector<WindowInfo> windows) : windows_(std::move(windows)) {}

    std::vector<WindowInfo> windows_;
};
