#include "app/backends/SwaySurfaceSteering.h"

#include "app/EventWait.h"
#include "platform/SwayIpc.h"
#include "platform/SwayWindowTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>

namespace {
// A window maps within a frame or two; a compositor that never shows it is not waited for long.
constexpr qint64 kMapWaitMilliseconds = 1000;
constexpr int kPollMilliseconds = 5;
}  // namespace

void SwaySurfaceSteering::BeforeShowing(const QScreen& screen) {
    AskSway(SwayRequest::RunCommand, "focus output " + SwayQuoted(screen.name()));
}

void SwaySurfaceSteering::AfterShowing(const QScreen& screen) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kMapWaitMilliseconds) {
        WaitForEvents(kPollMilliseconds);
        const std::optional<QByteArray> tree = AskSway(SwayRequest::GetTree);
        if (!tree || SwayTreeShowsProcessOn(*tree, QCoreApplication::applicationPid(), screen.name())) return;
    }
}
