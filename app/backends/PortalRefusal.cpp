#include "app/backends/PortalRefusal.h"

#include "app/MessageLog.h"
#include "app/QtMessageSink.h"
#include "app/Texts.h"

#include <QMessageBox>

namespace {

// Nobody answers a test of the real program: there the question is logged as every message box is,
// and declined, so no desktop dialog waits for a person.
bool UserWantsTheDesktopsDialog(const QString& text) {
    if (MessageLogActive()) {
        AppendToMessageLog({{"caption", QString::fromUtf8(kMessageCaption)}, {"text", text}});
        return false;
    }
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kMessageCaption), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

ScreenReadResult OfferInteractiveRetry(PortalScreenshot& portal, PortalScreenRead first) {
    if (!first.deniedByDesktop) return std::move(first.result);
    const QString text =
        QString::fromStdString(first.result.error) + "\n\n" + Texts::tr("要通过桌面自己的截图对话框捕捉这一次吗？");
    if (!UserWantsTheDesktopsDialog(text)) return {std::nullopt, {}};
    return portal.ReadWholeDesktopInteractively();
}
