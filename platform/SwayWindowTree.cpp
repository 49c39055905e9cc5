/*
 * Reads sway's get_tree JSON, both to list the visible windows for picking and to tell whether a
 * process shows a window. TreeWalk descends each output depth-first: floating children in reverse
 * order, then tiled children. It sorts leaf containers into full-screen and other lists, and
 * Windows puts the full-screen ones first. Each rectangle is checked, then turned from layout
 * coordinates into the picture's pixels through DesktopPicture::FromLogical. The process checks
 * recurse through both child arrays, looking for a visible node carrying the pid.
 */
#include "platform/SwayWindowTree.h"

#include "platform/SwayIpc.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// Layout coordinates beyond this are no real window.
constexpr double kFarthest = 1 << 20;

std::optional<ScreenRect> RectOf(const QJsonValue& value) {
    const QJsonObject rect = value.toObject();
    const QJsonValue x = rect.value("x"), y = rect.value("y"), w = rect.value("width"), h = rect.value("height");
    // Each field must be a JSON number; a missing field, or one given as a string, rejects the
    // rectangle.
    if (!x.isDouble() || !y.isDouble() || !w.isDouble() || !h.isDouble()) return std::nullopt;
    const double left = x.toDouble(), top = y.toDouble(), width = w.toDouble(), height = h.toDouble();
    const bool sane = std::abs(left) < kFarthest && std::abs(top) < kFarthest && width > 0 && height > 0 &&
                      width < kFarthest && height < kFarthest;
    if (!sane) return std::nullopt;
    // The edges are rounded, not the size: left 10.4 with width 20.3 gives left 10 and right
    // lround(30.7) = 31.
    return ScreenRect{int32_t(std::lround(left)), int32_t(std::lround(top)), int32_t(std::lround(left + width)),
                      int32_t(std::lround(top + height))};
}

class TreeWalk {
public:
    TreeWalk(const DesktopPicture& picture, qint64 ownPid) : picture_(picture), ownPid_(ownPid) {}

    // Floating windows lie over the tiled ones, the later ones over the earlier.
    void Walk(const QJsonObject& node) {
        const QJsonArray floating = node.value("floating_nodes").toArray();
        const QJsonArray tiled = node.value("nodes").toArray();
        // Any node without children is treated as a leaf, whatever its type; Leaf then filters by
        // type.
        if (floating.isEmpty() && tiled.isEmpty()) {
            Leaf(node);
            return;
        }
        // Walks the floating children backwards, so the last one, which lies on top, comes first
        // in the list.
        for (auto it = floating.end(); it != floating.begin();) Walk((--it)->toObject());
        for (const QJsonValue child : tiled) Walk(child.toObject());
    }

    std::vector<WindowInfo> Windows() {
        // Full-screen windows go first because they cover the others. fullScreen_ is moved out
        // here, so Windows is meant to be called once, after the walk.
        std::vector<WindowInfo> windows = std::move(fullScreen_);
        windows.insert(windows.end(), others_.begin(), others_.end());
        return windows;
    }

private:
    void Leaf(const QJsonObject& node) {
        const QString type = node.value("type").toString();
        if (type != "con" && type != "floating_con") return;
        if (!node.value("visible").toBool()) return;
        // A node without a pid reads as -1, so it is not taken for one of the program's own
        // windows.
        if (node.value("pid").toInteger(-1) == ownPid_) return;
        const std::optional<ScreenRect> rect = RectOf(node.value("rect"));
        const QJsonValue id = node.value("id");
        if (!rect || !id.isDouble()) return;
        WindowInfo window;
        // Adding 1 keeps a sway id of 0 from reading as "no window".
        window.id = WindowId(id.toInteger()) + 1;  // 0 names no window
        window.visible = true;
        window.rect = picture_.FromLogical(*rect);
        (node.value("fullscreen_mode").toInt() != 0 ? fullScreen_ : others_).push_back(window);
    }

    const DesktopPicture& picture_;
    qint64 ownPid_;
    std::vector<WindowInfo> fullScreen_;
    std::vector<WindowInfo> others_;
};

bool ShowsProcess(const QJsonObject& node, qint64 pid) {
    // Visibility is checked on the node that carries the pid, not on its ancestors.
    if (node.value("pid").toInteger(-1) == pid && node.value("visible").toBool()) return true;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(children).toArray())
            if (ShowsProcess(child.toObject(), pid)) return true;
    return false;
}

}  // namespace

bool SwayTreeShowsProcess(const QByteArray& json, qint64 pid) {
    return ShowsProcess(QJsonDocument::fromJson(json).object(), pid);
}

bool SwayTreeShowsProcessOn(const QByteArray& json, qint64 pid, const QString& output) {
    // Only the root's direct children are searched for the named output.
    for (const QJsonValue value : QJsonDocument::fromJson(json).object().value("nodes").toArray()) {
        const QJsonObject node = value.toObject();
        if (node.value("type").toString() == "output" && node.value("name").toString() == output)
            return ShowsProcess(node, pid);
    }
    return false;
}

std::optional<bool> SwayShowsProcess(qint64 pid) {
    const std::optional<QByteArray> reply = AskSway(SwayRequest::GetTree);
    if (!reply) return std::nullopt;
    return SwayTreeShowsProcess(*reply, pid);
}

std::vector<WindowInfo> SwayWindowsFromTree(const QByteArray& json, const DesktopPicture& picture, qint64 ownPid) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error, or a root that is not an object, gives no windows.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    TreeWalk walk(picture, ownPid);
    for (const QJsonValue value : document.object().value("nodes").toArray()) {
        const QJsonObject output = value.toObject();
        // The scratchpad's windows are on no output.
        if (output.value("type").toString() != "output" || output.value("name").toString().startsWith("__")) continue;
        walk.Walk(output);
    }
    return walk.Windows();
}

std::optional<SwayWindowTree> SwayWindowTree::Read(const DesktopPicture& picture) {
    const std::optional<QByteArray> reply = AskSway(SwayRequest::GetTree);
    if (!reply) return std::nullopt;
    // The program's own pid, so that an overlay it already has open is not offered for picking.
    return SwayWindowTree(SwayWindowsFromTree(*reply, picture, QCoreApplication::applicationPid()));
}
