/*
 * Builds the diagnosis as a chain of probes: RunDiagnosis starts the toolkit only when a display
 * session exists and picks the capture backend, then calls each Add helper in a fixed order, and
 * each helper appends its lines to one Report. AddPortal returns the global-shortcuts version that
 * AddHotkeys needs, so it must run first. The clipboard and screen-read probes list the Wayland
 * globals, and the tray probe asks both the session bus and the X server. Helpers that need the
 * toolkit test qApp, so they still report without a session. The text is written to standard
 * output once, at the end.
 */
#include "app/Diagnosis.h"

#include "app/StatusNotifierItem.h"
#include "app/WaylandGlobals.h"
#include "app/backends/CaptureBackendLoader.h"
#include "codec/TextCatalogue.h"
#include "platform/DisplaySession.h"
#include "platform/PortalGlobalShortcuts.h"
#include "platform/PortalRegistry.h"
#include "platform/PortalRequest.h"
#include "platform/Translations.h"
#include "platform/WaylandScreencopy.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

// A swaymsg that has not finished by then makes the sway section read "unavailable" instead of
// holding up the report.
constexpr int kSwaymsgWaitMilliseconds = 5000;
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");

// The report is read before the application's translator exists.
QString Translate(const char* text) {
    return TranslatedText(kTextContext, text);
}

// Collects the report text in the order of the Add calls, so the order of calls in RunDiagnosis is
// the order of the printed lines.
class Report {
public:
    // Each fact becomes one "label: value" line with a trailing newline.
    void Add(const QString& label, const QString& value) { text_ += label + ": " + value + '\n'; }
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// "(unset)" tells an absent variable apart from one that is set but empty, which prints as an
// empty value.
QString EnvironmentValue(const char* name) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("(unset)");
}

// Up to six significant digits: a scale of 1.25 prints as "1.25" and 2.0 as "2".
QString Number(double value) {
    return QString::number(value, 'g', 6);
}

QString Size(double width, double height) {
    return Number(width) + 'x' + Number(height);
}

void AddSession(Report& report) {
    report.Add("session-type", EnvironmentValue("XDG_SESSION_TYPE"));
    report.Add("desktop", EnvironmentValue("XDG_CURRENT_DESKTOP"));
    report.Add("wayland-display", EnvironmentValue("WAYLAND_DISPLAY"));
    report.Add("display", EnvironmentValue("DISPLAY"));
    // qApp is null when RunDiagnosis found no display session and so created no application.
    report.Add("qt-platform", qApp ? QGuiApplication::platformName() : QStringLiteral("(none)"));
}

QString Version(const std::optional<uint32_t>& version) {
    return version ? QString::number(*version) : QStringLiteral("absent");
}

// The portal's interfaces, by their versions; asking a version starts the portal where the bus
// activates it, as the program's first capture would.
std::optional<uint32_t> AddPortal(Report& report) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    report.Add("session-bus", bus.isConnected() ? "yes" : "no");
    const std::optional<uint32_t> screenshot = PortalInterfaceVersion(bus, kScreenshotInterface);
    const std::optional<uint32_t> shortcuts = PortalInterfaceVersion(bus, kGlobalShortcutsInterface);
    const std::optional<uint32_t> registry = PortalInterfaceVersion(bus, kPortalRegistryInterface);
    // The portal counts as present when any one of the three interfaces reports a version.
    report.Add("portal", screenshot || shortcuts || registry ? "present" : "absent");
    report.Add("portal-screenshot", Version(screenshot));
    report.Add("portal-global-shortcuts", Version(shortcuts));
    report.Add("portal-registry", Version(registry));
    // Only the shortcuts version is handed on, because only AddHotkeys depends on it.
    return shortcuts;
}

// X11 grabs keys itself and the None backend has no hotkeys. Any other backend uses the portal
// when it offers global shortcuts, and otherwise the user is told to bind the commands.
void AddHotkeys(Report& report, CaptureBackendChoice::Kind backend, const std::optional<uint32_t>& shortcuts) {
    if (backend == CaptureBackendChoice::Kind::X11) {
        report.Add("hotkeys", "x11-grabs");
        report.Add("hotkeys-detail", Translate(QT_TRANSLATE_NOOP("Grabora", "程序在根窗口上抓取这些组合键")));
    } else if (backend == CaptureBackendChoice::Kind::None) {
        report.Add("hotkeys", "none");
    } else if (shortcuts) {
        report.Add("hotkeys", "desktop-portal");
        report.Add("hotkeys-detail", Translate(QT_TRANSLATE_NOOP("Grabora",
                                                                 "通过全局快捷键门户（版本 %1）由桌面分配；"
                                                                 "桌面拒绝时请自己绑定 grabora --region 等命令"))
                                         .arg(*shortcuts));
    } else {
        report.Add("hotkeys", "bind-commands");
        report.Add("hotkeys-detail",
                   Translate(QT_TRANSLATE_NOOP(
                       "Grabora", "在桌面的键盘快捷键设置中绑定 grabora --region、--window、--full、--repeat")));
    }
}

void AddClipboard(Report& report, CaptureBackendChoice::Kind backend) {
    if (backend == CaptureBackendChoice::Kind::X11) {
        report.Add("clipboard", "x11-selection");
        return;
    }
    if (backend == CaptureBackendChoice::Kind::None) {
        report.Add("clipboard", "none");
        return;
    }
    // The globals are listed again here; a nullopt result picks the second detail text below
    // instead of the first.
    const std::optional<QStringList> globals = WaylandGlobalInterfaces();
    // The ext protocol is tried first, so it is the one reported when the compositor offers both.
    for (const char* protocol : {"ext_data_control_manager_v1", "zwlr_data_control_manager_v1"}) {
        if (globals && globals->contains(QLatin1String(protocol))) {
            report.Add("clipboard", "wayland-data-control");
            report.Add("clipboard-detail", QLatin1String(protocol));
            return;
        }
    }
    // Reached with data control absent or with no compositor connection.
    report.Add("clipboard", "qt-needs-input");
    report.Add("clipboard-detail",
               globals ? Translate(QT_TRANSLATE_NOOP("Grabora",
                                                     "混成器不提供数据控制协议：图片在 Grabora 的窗口收到输入后"
                                                     "才进入剪贴板"))
                       : Translate(QT_TRANSLATE_NOOP("Grabora", "无法连接 Wayland 混成器")));
}

// Which way a Wayland capture reads the screen: the compositor's screen copy where it is offered
// and not declined through GRABORA_SCREEN_READ, else the portal.
void AddScreenRead(Report& report, CaptureBackendChoice::Kind backend) {
    // Only the Wayland backend reads the screen this way, so other backends add no screen-read
    // lines.
    if (backend != CaptureBackendChoice::Kind::Wayland) return;
    const ScreenReadPreference preference = CurrentScreenReadPreference();
    // An explicit portal preference wins without asking the compositor anything.
    if (preference == ScreenReadPreference::Portal) {
        report.Add("screen-read", "portal");
        report.Add("screen-read-detail", "GRABORA_SCREEN_READ=portal");
        return;
    }
    const std::optional<QStringList> globals = WaylandGlobalInterfaces();
    const bool offered = globals && globals->contains(QLatin1String(kScreencopyProtocol));
    // A screencopy preference forces screencopy even when the protocol is missing; the detail line
    // then says it is not offered.
    if (offered || preference == ScreenReadPreference::Screencopy) {
        report.Add("screen-read", "screencopy");
        report.Add("screen-read-detail",
                   offered
                       ? QString(kScreencopyProtocol)
                       : Translate(QT_TRANSLATE_NOOP("Grabora", "GRABORA_SCREEN_READ=screencopy，但混成器不提供 %1"))
                             .arg(kScreencopyProtocol));
        return;
    }
    report.Add("screen-read", "portal");
    report.Add("screen-read-detail",
               Translate(QT_TRANSLATE_NOOP("Grabora", "混成器不提供 %1")).arg(kScreencopyProtocol));
}

// Finds the X screen's index among the setup roots to name its tray selection,
// _NET_SYSTEM_TRAY_S<n>. Without an X connection or screen the answer is "n/a".
QString XembedTrayOwned(const CaptureBackendChoice& choice) {
    if (!choice.connection || !choice.screen) return QStringLiteral("n/a");
    int number = 0;
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(choice.connection));
         screens.rem && screens.data->root != choice.screen->root; xcb_screen_next(&screens))
        ++number;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(number);
    // Interning with only-if-exists set returns XCB_ATOM_NONE for a name nobody created, which
    // reads as "no" without creating the atom. The replies come from malloc, hence free as the
    // deleter.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(choice.connection,
                              xcb_intern_atom(choice.connection, 1, uint16_t(name.size()), name.data()), nullptr),
        &free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return QStringLiteral("no");
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(choice.connection, xcb_get_selection_owner(choice.connection, atom->atom),
                                      nullptr),
        &free);
    // A selection owner other than none means some window holds the tray selection.
    return owner && owner->owner != XCB_WINDOW_NONE ? QStringLiteral("yes") : QStringLiteral("no");
}

void AddTray(Report& report, const CaptureBackendChoice& choice) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The registration check runs only on a connected bus; otherwise the watcher is reported
    // absent.
    const bool watcher = bus.isConnected() && bus.interface()->isServiceRegistered(kStatusNotifierWatcher);
    report.Add("tray-status-notifier-watcher", watcher ? "yes" : "no");
    if (watcher) {
        // The watcher's IsStatusNotifierHostRegistered property is read only when a watcher exists
        // to answer it.
        QDBusInterface properties(kStatusNotifierWatcher, "/StatusNotifierWatcher", kStatusNotifierWatcher, bus);
        report.Add("tray-status-notifier-host",
                   properties.property("IsStatusNotifierHostRegistered").toBool() ? "yes" : "no");
    }
    report.Add("tray-xembed", XembedTrayOwned(choice));
}

void AddOutputs(Report& report) {
    // Without an application there are no screens, so the report shows zero outputs.
    const QList<QScreen*> screens = qApp ? QGuiApplication::screens() : QList<QScreen*>();
    report.Add("outputs", QString::number(screens.size()));
    for (int index = 0; index < screens.size(); ++index) {
        const QScreen* screen = screens[index];
        const QString prefix = QString("output.%1.").arg(index + 1);
        const QRect geometry = screen->geometry();
        const double scale = screen->devicePixelRatio();
        report.Add(prefix + "name", screen->name());
        report.Add(prefix + "primary", screen == QGuiApplication::primaryScreen() ? "yes" : "no");
        report.Add(prefix + "position", QString("%1,%2").arg(geometry.x()).arg(geometry.y()));
        report.Add(prefix + "logical-size", Size(geometry.width(), geometry.height()));
        report.Add(prefix + "scale", Number(scale));
        // Device size is the logical size times the scale, rounded: 1280x720 at scale 1.5 gives
        // 1920x1080.
        report.Add(prefix + "device-size", Size(qRound(geometry.width() * scale), qRound(geometry.height() * scale)));
    }
}

// sway tells the exact (fractional) scale, which the toolkit rounds; swaymsg speaks its IPC.
void AddSwayOutputs(Report& report) {
    // Runs only under sway, which sets SWAYSOCK.
    if (qEnvironmentVariableIsEmpty("SWAYSOCK")) return;
    QProcess swaymsg;
    swaymsg.start("swaymsg", {"-r", "-t", "get_outputs"});
    // A swaymsg that fails to start, times out or exits non-zero all give "unavailable".
    if (!swaymsg.waitForFinished(kSwaymsgWaitMilliseconds) || swaymsg.exitCode() != 0) {
        report.Add("sway-outputs", "unavailable");
        return;
    }
    // Output that is not a JSON array yields an empty array, so the count reads 0.
    const QJsonArray outputs = QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).array();
    int index = 0;
    for (const QJsonValue value : outputs) {
        const QJsonObject output = value.toObject();
        // Inactive outputs are skipped, and an output without an "active" field counts as active.
        if (!output.value("active").toBool(true)) continue;
        // The index counts only reported outputs, so the numbers run from 1 without gaps.
        const QString prefix = QString("sway-output.%1.").arg(++index);
        const QJsonObject rect = output.value("rect").toObject();
        const QJsonObject mode = output.value("current_mode").toObject();
        report.Add(prefix + "name", output.value("name").toString());
        report.Add(prefix + "position", QString("%1,%2").arg(rect.value("x").toInt()).arg(rect.value("y").toInt()));
        report.Add(prefix + "logical-size", Size(rect.value("width").toInt(), rect.value("height").toInt()));
        // A missing scale reads as 1.
        report.Add(prefix + "scale", Number(output.value("scale").toDouble(1.0)));
        report.Add(prefix + "device-size", Size(mode.value("width").toInt(), mode.value("height").toInt()));
    }
    // The count comes after the per-output lines, because it is only known once the loop ends.
    report.Add("sway-outputs", QString::number(index));
}

}  // namespace

int RunDiagnosis(char* programName) {
    const DisplaySession session = CurrentDisplaySession();
    // The screens need the toolkit; it opens no window.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {programName, nullptr};
    std::unique_ptr<QGuiApplication> application;
    // Without a display session no toolkit is started; the qApp checks in the helpers then take
    // over.
    if (session != DisplaySession::None) application = std::make_unique<QGuiApplication>(toolkitArgc, toolkitArgv);

    Report report;
    AddSession(report);
    const CaptureBackendChoice choice = ChooseCaptureBackend(session);
    report.Add("capture-backend", CaptureBackendName(choice.kind));
    report.Add("capture-backend-reason", choice.reason);
    // Runs before AddHotkeys, which needs the shortcuts version it returns.
    const std::optional<uint32_t> shortcuts = AddPortal(report);
    AddHotkeys(report, choice.kind, shortcuts);
    AddScreenRead(report, choice.kind);
    AddClipboard(report, choice.kind);
    AddTray(report, choice);
    AddOutputs(report);
    AddSwayOutputs(report);
    // The whole report goes out in one write, in the locale's encoding.
    std::fputs(report.Text().toLocal8Bit().constData(), stdout);
    return 0;
}
