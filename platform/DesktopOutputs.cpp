/*
 * Lists the desktop outputs, asking sway first and falling back to the toolkit's screens when sway
 * gives no reply or a reply that parses to no outputs.
 */
#include "platform/DesktopOutputs.h"

#include "platform/SwayIpc.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

DesktopOutput OutputOf(const QScreen& screen, bool current) {
    const QRect r = screen.geometry();
    // Right and bottom are exclusive: a 1920-wide screen at x 0 covers 0 .. 1919 and has right
    // 1920.
    return {screen.name().toStdString(), {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, current};
}

}  // namespace

std::vector<DesktopOutput> CurrentDesktopOutputs() {
    if (const std::optional<QByteArray> reply = AskSway(SwayRequest::GetOutputs)) {
        std::vector<DesktopOutput> outputs = SwayOutputsFromReply(*reply);
        if (!outputs.empty()) return outputs;
    }
    std::vector<DesktopOutput> outputs;
    QScreen* primary = QGuiApplication::primaryScreen();
    // Only the primary is marked current; without a primary the loop below adds every screen, none
    // of them current.
    if (primary) outputs.push_back(OutputOf(*primary, true));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) outputs.push_back(OutputOf(*screen, false));
    return outputs;
}
