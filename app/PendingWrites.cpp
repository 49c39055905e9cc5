#include "app/PendingWrites.h"

#include "app/Texts.h"
#include "document/PictureWriteQueue.h"

#include <QCoreApplication>
#include <QStatusBar>

namespace {
// A wait this short goes unremarked.
constexpr std::chrono::milliseconds kQuietWait{500};
// How often the window is painted while the note shows.
constexpr std::chrono::milliseconds kPaintInterval{50};
}  // namespace

void FinishPendingWrites(PictureWriteQueue& queue, QStatusBar& statusBar) {
    if (!queue.WaitForAll(kQuietWait)) {
        statusBar.showMessage(Texts::tr("正在写入文件，请稍候…"));
        // No input: the program is ending, and a new capture would only wait in turn.
        do {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } while (!queue.WaitForAll(kPaintInterval));
        statusBar.clearMessage();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}
