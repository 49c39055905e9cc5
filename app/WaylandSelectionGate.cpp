#include "app/WaylandSelectionGate.h"

#include "app/PictureMimeData.h"
#include "app/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStatusBar>

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress: return true;
        default: return false;
    }
}

}  // namespace

bool ToolkitOnWayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

WaylandSelectionGate& WaylandSelectionGate::Instance() {
    static WaylandSelectionGate gate;
    return gate;
}

WaylandSelectionGate::WaylandSelectionGate() {
    hadInput_ = !ToolkitOnWayland();
    if (!hadInput_) qApp->installEventFilter(this);
}

void WaylandSelectionGate::SetPicture(const RgbImage& picture) {
    if (hadInput_) {
        QGuiApplication::clipboard()->setMimeData(new PictureMimeData(picture));
        return;
    }
    waiting_ = picture;
    ShowNotice(
        Texts::tr("Wayland 只允许收到过输入的程序设置剪贴板：请把鼠标移到 Grabora "
                  "窗口上或点击它，图片随即复制到剪贴板。"));
}

bool WaylandSelectionGate::eventFilter(QObject* watched, QEvent* event) {
    if (!hadInput_ && watched->isWindowType() && IsInput(event->type())) {
        hadInput_ = true;
        qApp->removeEventFilter(this);
        if (waiting_) {
            // After the toolkit has taken the event's serial.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QGuiApplication::clipboard()->setMimeData(new PictureMimeData(*waiting_));
                    waiting_.reset();
                    ShowNotice({});
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WaylandSelectionGate::ShowNotice(const QString& text) const {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* frame = qobject_cast<QMainWindow*>(window)) {
            if (text.isEmpty()) {
                frame->statusBar()->clearMessage();
            } else {
                frame->statusBar()->showMessage(text);
            }
        }
    }
}
