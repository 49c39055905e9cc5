#pragma once
// Window picking on sway (and i3-compatible compositors): Wayland shows clients no other
// windows, but the compositor publishes its layout over the IPC socket named by SWAYSOCK. The
// tree is read once when a capture starts, together with the frozen picture, so picking matches
// what the picture shows. The reply is outside input: a malformed reply gives no windows, and a
// window whose rectangle is absurd is left out.

#include "capture/WindowTree.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The visible windows of a get_tree reply, top-down, in device pixels of the output named
// `primaryOutput` (the first output when no output has that name); windows on other outputs
// and our own full-screen windows (an overlay already open) are left out.
std::vector<WindowInfo> SwayWindowsFromTree(const QByteArray& json, const QString& primaryOutput, qint64 ownPid);

class SwayWindowTree : public WindowTree {
public:
    // Asks the compositor now; nothing when SWAYSOCK is unset, the socket does not answer in
    // time or the reply is unusable.
    static std::optional<SwayWindowTree> Read(const QString& primaryOutput);

    std::vector<WindowInfo> TopLevelWindows() const override { return windows_; }
    std::vector<WindowInfo> Children(WindowId) const override { return {}; }

private:
    explicit SwayWindowTree(std::vector<WindowInfo> windows) : windows_(std::move(windows)) {}

    std::vector<WindowInfo> windows_;
};
