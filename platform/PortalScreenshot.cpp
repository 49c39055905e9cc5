/*
 * Takes a screenshot through the portal's Screenshot method and turns the answer into an RGB
 * picture or a translated message. Take sends one request and waits up to wait_. The public read
 * methods differ only in asking for interactive mode or not. All of them end in
 * PictureFromPortalAnswer, which checks the response code, the URI and the file before loading it
 * as PNG. Only response code 2 is flagged as a refusal by the desktop; it comes with a command
 * that clears the stored answer.
 */
#include "platform/PortalScreenshot.h"

#include "codec/ImgKit.h"
#include "codec/TextCatalogue.h"
#include "platform/PortalRegistry.h"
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

PortalScreenRead Failure(const QString& reason) {
    // The reason comes first, then one general line on what the session needs. False marks it as
    // no refusal by the desktop.
    const QString text = reason + '\n' +
                         Translate(QT_TRANSLATE_NOOP("Grabora",
                                                     "Wayland 桌面上需要 xdg-desktop-portal 及适合此桌面的后端"
                                                     "（xdg-desktop-portal-wlr、-gnome 或 -kde）才能捕捉屏幕。"));
    return {{std::nullopt, text.toStdString()}, false};
}

// The portal keeps the answer in its permission store, table "screenshot", entry "screenshot",
// under the program's id (empty for every program it cannot name); removing it makes the desktop
// ask again.
PortalScreenRead Denial() {
    // The id is quoted, so an empty id still forms the third argument of the command.
    const QString reset = QString(
                              "busctl --user call org.freedesktop.impl.portal.PermissionStore "
                              "/org/freedesktop/impl/portal/PermissionStore "
                              "org.freedesktop.impl.portal.PermissionStore DeletePermission sss "
                              "screenshot screenshot \"%1\"")
                              .arg(PortalAppId());
    const QString text = Translate(QT_TRANSLATE_NOOP("Grabora",
                                                     "桌面拒绝了截图请求（响应代码 2）：桌面的截图权限不允许 Grabora "
                                                     "截取屏幕。\n"
                                                     "要重新允许：在 GNOME 的“设置 → 应用 → Grabora → 截图”中打开，"
                                                     "或者删除桌面记下的回答，下次截图时桌面会重新询问：\n%1"))
                             .arg(reset);
    // True is the flag callers use to tell a stored refusal apart from other failures.
    return {{std::nullopt, text.toStdString()}, true};
}

// Only a plain file of a temporary folder is ours to remove (some backends always write
// /tmp/out.png); anything the portal saved elsewhere (a pictures folder) stays.
void RemoveIfTemporary(const QString& path) {
    const QFileInfo file(path);
    // A symbolic link is left alone even inside the temporary folder, so only the named regular
    // file is ever removed.
    if (!file.isFile() || file.isSymLink()) return;
    const QString folder = file.canonicalPath();
    // Both sides are compared canonically, so a folder reached through a link still matches.
    // QDir::tempPath can differ from /tmp when TMPDIR is set, so both are tried.
    if (folder == QFileInfo(QDir::tempPath()).canonicalFilePath() || folder == QFileInfo("/tmp").canonicalFilePath())
        QFile::remove(path);
}

}  // namespace

PortalScreenRead PictureFromPortalAnswer(uint32_t code, const QVariantMap& results) {
    // Codes are checked before the results, which only mean something on code 0.
    if (code == 1) return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "截图已在桌面门户中取消。")));
    if (code == 2) return Denial();
    if (code != 0)
        return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户拒绝了截图请求（响应代码 %1）。")).arg(code));
    const QString uriText = results.value("uri").toString();
    const QUrl uri(uriText, QUrl::StrictMode);
    // StrictMode turns malformed text into an invalid URL. A file URI with a host names another
    // machine and is refused along with any other scheme.
    if (!uri.isValid() || !uri.isLocalFile() || !uri.host().isEmpty())
        return Failure(
            Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户返回的不是本地文件：“%1”。")).arg(uriText.left(200)));
    const QString path = uri.toLocalFile();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "无法读取桌面门户返回的文件“%1”。")).arg(path));
    }
    // encodeName turns the path into the file system's local encoding for the loader.
    std::optional<RgbImage> picture = ImgLoadPng(QFile::encodeName(path).toStdString());
    // The file is removed after reading, whether or not it decoded.
    RemoveIfTemporary(path);
    if (!picture)
        return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "桌面门户返回的文件“%1”不是 PNG 图片。")).arg(path));
    return {{std::move(picture), {}}, false};
}

ScreenReadResult PortalScreenshot::ChooseInteractively() {
    return Take(true).result;
}

ScreenReadResult PortalScreenshot::ReadWholeDesktop() {
    return ReadWholeDesktopOrRefusal().result;
}

PortalScreenRead PortalScreenshot::ReadWholeDesktopOrRefusal() {
    return Take(false);
}

ScreenReadResult PortalScreenshot::ReadWholeDesktopInteractively() {
    return Take(true).result;
}

PortalScreenRead PortalScreenshot::Take(bool interactive) {
    QVariantMap options{{"interactive", interactive}, {"modal", true}};
    // The empty first argument is the parent window identifier of the Screenshot method.
    PortalRequest request(bus_, "org.freedesktop.portal.Screenshot", "Screenshot", {QString()}, options);
    const PortalAnswer answer = request.Wait(wait_);
    switch (answer.outcome) {
        case PortalAnswer::Outcome::NoPortal:
            return Failure(Translate(QT_TRANSLATE_NOOP("Grabora", "没有可用的截图桌面门户（%1）。")).arg(answer.error));
        case PortalAnswer::Outcome::TimedOut:
            return Failure(Translate(QT_TRANSLATE_NOOP("Grabora",
                                                       "桌面门户在 %1 秒内没有应答：桌面可能正在等待你回答"
                                                       "是否允许截图的问题。"))
                               .arg(double(wait_.count()) / 1000.0));
        case PortalAnswer::Outcome::Answered: break;
    }
    return PictureFromPortalAnswer(answer.code, answer.results);
}
