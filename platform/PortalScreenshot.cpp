#include "platform/PortalScreenshot.h"

#include "codec/ImgKit.h"
#include "codec/TextCatalogue.h"
#include "platform/PortalRequest.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// grabora-cli reads the screen through the portal too, without the program's translator.
QString Translate(const char* text) {
    return TranslatedText(kTextContext, text);
}

ScreenReadResult Failure(const QString& reason) {
    const QString text = reason + '\n' +
                         Translate(QT_TRANSLATE_NOOP("Grabora",
                                                     "Wayland 桌面上需要 xdg-desktop-portal 及适合此桌面的后端"
                                                     "（xdg-desktop-portal-wlr、-gnome 或 -kde）才能捕捉屏幕。"));
    return {std::nullopt, text.toStdString()};
}

// Only a plain file of a temporary folder is ours to remove (some backends always write
// /tmp/out.png); anything the portal saved elsewhere (a pictures folder) stays.
void RemoveIfTemporary(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || file.isSymLink()) return;
    const QString folder = file.canonicalPath();
    if (folder == QFileInfo(QDir::tempPath()).canonicalFilePath() || folder == QFileInfo("/tmp").canonicalFilePath())
        QFile::remove(path);
}

}  // namespace

ScreenReadResult PictureFromPortalAnswer(uint32_t code, const QVariantMap& results, const ScreenSize* expected) {
    if (code == 1) return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "截图已在桌面门户中取消。")));
    if (code != 0)
        return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户拒绝了截图请求（响应代码 %1）。")).arg(code));
    const QString uriText = results.value("uri").toString();
    const QUrl uri(uriText, QUrl::StrictMode);
    if (!uri.isValid() || !uri.isLocalFile() || !uri.host().isEmpty())
        return Failure(
            Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户返回的不是本地文件：“%1”。")).arg(uriText.left(200)));
    const QString path = uri.toLocalFile();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "无法读取桌面门户返回的文件“%1”。")).arg(path));
    }
    std::optional<RgbImage> picture = ImgLoadPng(QFile::encodeName(path).toStdString());
    RemoveIfTemporary(path);
    if (!picture)
        return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户返回的文件“%1”不是 PNG 图片。")).arg(path));
    if (expected && (picture->width != expected->width || picture->height != expected->height)) {
        return Failure(
            Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户返回的图片为 %1 × %2 像素，而屏幕为 %3 × %4 像素。"))
                .arg(picture->width)
                .arg(picture->height)
                .arg(expected->width)
                .arg(expected->height));
    }
    return {std::move(picture), {}};
}

ScreenReadResult PortalScreenshot::ReadScreen(const ScreenRect& area) {
    const ScreenSize size{int32_t(area.Width()), int32_t(area.Height())};
    return Take(false, &size);
}

ScreenReadResult PortalScreenshot::ChooseInteractively() {
    return Take(true, nullptr);
}

ScreenReadResult PortalScreenshot::ReadWholeDesktop() {
    return Take(false, nullptr);
}

ScreenReadResult PortalScreenshot::Take(bool interactive, const ScreenSize* expected) {
    QVariantMap options{{"interactive", interactive}, {"modal", true}};
    PortalRequest request(bus_, "org.freedesktop.portal.Screenshot", "Screenshot", {QString()}, options);
    const PortalAnswer answer = request.Wait(wait_);
    switch (answer.outcome) {
        case PortalAnswer::Outcome::NoPortal:
            return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "没有可用的截图桌面门户（%1）。")).arg(answer.error));
        case PortalAnswer::Outcome::TimedOut:
            return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户在 %1 秒内没有应答。"))
                               .arg(double(wait_.count()) / 1000.0));
        case PortalAnswer::Outcome::Answered: break;
    }
    return PictureFromPortalAnswer(answer.code, answer.results, expected);
}
