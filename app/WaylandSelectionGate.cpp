#include "app/WaylandSelectionGate.h"

#include "app/CMainFrame.h"
#include "app/CSystemTray.h"
#include "app/CaptureFeedback.h"
#include "app/PictureMimeData.h"
#include "app/Texts.h"
#include "platform/WaylandDataControl.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>

#include <utility>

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
    if (hadInput_) return;
    UseDataControl();
    if (!dataControl_) WaitForInput();
}

WaylandSelectionGate::~WaylandSelectionGate() = default;

void WaylandSelectionGate::UseDataControl() {
    dataControl_ = WaylandDataControl::Connect();
    if (!dataControl_) return;
    connect(dataControl_.get(), &WaylandDataControl::selectionTaken, this, [this] { served_.reset(); });
    connect(dataControl_.get(), &WaylandDataControl::connectionLost, this, &WaylandSelectionGate::LoseDataControl);
    // The selection lasts as long as the program runs; the connection ends before the toolkit.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        dataControl_.reset();
        served_.reset();
    });
}

// The compositor went away or failed: the picture still served goes the toolkit's way.
void WaylandSelectionGate::LoseDataControl() {
    // Deleted later: this runs within its own handler.
    dataControl_.release()->deleteLater();
    WaitForInput();
    if (std::optional<RgbImage> picture = std::exchange(served_, std::nullopt)) SetPicture(*picture);
}

void WaylandSelectionGate::WaitForInput() {
    if (!hadInput_) qApp->installEventFilter(this);
}

void WaylandSelectionGate::SetPicture(const RgbImage& picture) {
    if (dataControl_) {
        served_ = picture;
        // The types are encoded on the first request of each, from a share of the picture.
        dataControl_->SetSelection(PictureMimeTypes(),
                                   [picture](const QString& mimeType) { return EncodePicture(picture, mimeType); });
        return;
    }
    if (hadInput_) {
        QGuiApplication::clipboard()->setMimeData(new PictureMimeData(picture));
        return;
    }
    waiting_ = picture;
    ShowNotice(true);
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
                    ShowNotice(false);
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

// The status bar takes the short notice, its tooltip and the tray icon's the whole sentence.
void WaylandSelectionGate::ShowNotice(bool waiting) const {
    const QString full = waiting ? Texts::tr(
                                       "Wayland 只允许收到过输入的程序设置剪贴板：请把鼠标移到 Grabora "
                                       "窗口上或点击它，图片随即复制到剪贴板。")
                                 : QString();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<CMainFrame*>(window);
        if (!frame) continue;
        QStatusBar* bar = frame->statusBar();
        if (waiting) {
            bar->showMessage(Texts::tr("鼠标移到本窗口上即复制图片"));
        } else {
            bar->clearMessage();
        }
        bar->setToolTip(full);
        if (CSystemTray* tray = frame->Tray()) tray->SetTooltip(TrayTooltip(full));
    }
}
