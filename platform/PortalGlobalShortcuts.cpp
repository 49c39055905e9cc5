/*
 * Binds the program's hotkeys through the desktop's global shortcuts portal and reports when they
 * fire. Bind records the wanted combinations, and the first call opens a portal session whose
 * answer then sends them. A Bind made while a request is out only marks the set pending, and
 * Answered sends the latest set once the current request returns. Version 1 portals take the
 * shortcuts with CreateSession and are afterwards only listed, while other versions get
 * BindShortcuts. Successful answers fill assigned_ with the trigger chosen for each hotkey id.
 */
#include "platform/PortalGlobalShortcuts.h"

#include "capture/HotkeyKeys.h"
#include "codec/TextCatalogue.h"
#include "platform/PortalRequest.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace {

const QString& kInterface = kGlobalShortcutsInterface;
// The version whose sessions carry the shortcuts; later changes are made in the desktop's settings.
constexpr uint32_t kSessionBindsVersion = 1;

// One entry of the portal's a(sa{sv}) shortcut lists.
struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

// Written as a struct of a string and a string-to-variant map, matching one (sa{sv}) element; the
// reader below keeps the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const ShortcutEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ShortcutEntry)

namespace {

// One description per hotkey row, in the order of kPortalShortcutIds. They are marked for
// translation here and translated when the list is built.
const char* kDescriptions[kHotkeyRowCount] = {
    QT_TRANSLATE_NOOP("Grabora", "捕捉选定区域"),
    QT_TRANSLATE_NOOP("Grabora", "捕捉窗口"),
    QT_TRANSLATE_NOOP("Grabora", "捕捉整个屏幕"),
    QT_TRANSLATE_NOOP("Grabora", "重复上次捕捉"),
};

// The key's name among the desktop's key symbols.
QString KeysymName(uint32_t keysym) {
    // Digits and lower-case letters are their own names. 0xFFBE gives F1, so 0xFFD5 gives F24.
    if ((keysym >= '0' && keysym <= '9') || (keysym >= 'a' && keysym <= 'z')) return QString(QChar(char(keysym)));
    if (keysym >= 0xFFBE && keysym <= 0xFFD5) return QString("F%1").arg(keysym - 0xFFBE + 1);
    static const std::map<uint32_t, const char*> names = {
        {0x20, "space"},    {0xFF09, "Tab"},    {0xFF61, "Print"},  {0xFF51, "Left"},
        {0xFF52, "Up"},     {0xFF53, "Right"},  {0xFF54, "Down"},   {0xFF50, "Home"},
        {0xFF57, "End"},    {0xFF55, "Prior"},  {0xFF56, "Next"},   {0xFF63, "Insert"},
        {0xFFFF, "Delete"}, {0xFF1B, "Escape"}, {0xFF0D, "Return"}, {0xFF08, "BackSpace"},
    };
    const auto name = names.find(keysym);
    // An unknown key gives an empty name, and that leaves its shortcut without a preferred
    // trigger.
    return name == names.end() ? QString() : QString(name->second);
}

QList<ShortcutEntry> ShortcutList(const HotkeySet& hotkeys) {
    QList<ShortcutEntry> shortcuts;
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        QVariantMap properties{{"description", TranslatedText(kTextContext, kDescriptions[row])}};
        const QString trigger = PreferredTrigger(hotkeys[size_t(row)]);
        // An empty trigger is left out instead of being sent as an empty string.
        if (!trigger.isEmpty()) properties.insert("preferred_trigger", trigger);
        shortcuts.append({kPortalShortcutIds[size_t(row)], properties});
    }
    return shortcuts;
}

void RegisterTypes() {
    // Registered once per process, before any list is marshalled or read back.
    static const bool done = [] {
        qDBusRegisterMetaType<ShortcutEntry>();
        qDBusRegisterMetaType<QList<ShortcutEntry>>();
        return true;
    }();
    (void)done;
}

}  // namespace

// Index i belongs to hotkey row i; ReadShortcuts and OnActivated map ids back to rows through this
// array.
const std::array<const char*, kHotkeyRowCount> kPortalShortcutIds = {"region", "window", "full-screen", "repeat"};

QString PreferredTrigger(const HotkeyCombination& combination) {
    const std::optional<uint32_t> keysym = VirtualKeyToKeysym(KeyNameToVirtualKey(combination.keyName));
    const QString key = keysym ? KeysymName(*keysym) : QString();
    if (key.isEmpty()) return {};
    QString trigger;
    // Modifiers always come in this order: Ctrl and Shift with a key named F5 give CTRL+SHIFT+F5.
    if (combination.ctrl) trigger += "CTRL+";
    if (combination.alt) trigger += "ALT+";
    if (combination.shift) trigger += "SHIFT+";
    if (combination.windows) trigger += "LOGO+";
    return trigger + key;
}

PortalGlobalShortcuts::PortalGlobalShortcuts(uint32_t version, QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), version_(version) {
    RegisterTypes();
    // The signal arrives for every session on the interface, so OnActivated filters by this
    // object's own session.
    bus_.connect(kPortalService, kPortalPath, kInterface, "Activated", this,
                 SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
}

PortalGlobalShortcuts::~PortalGlobalShortcuts() {
    bus_.disconnect(kPortalService, kPortalPath, kInterface, "Activated", this,
                    SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // Close is sent without waiting for a reply, because this object is gone before any reply
    // could come.
    if (!session_.isEmpty())
        bus_.asyncCall(
            QDBusMessage::createMethodCall(kPortalService, session_, "org.freedesktop.portal.Session", "Close"));
}

void PortalGlobalShortcuts::Bind(const HotkeySet& hotkeys) {
    pending_ = hotkeys;
    bindPending_ = true;
    if (session_.isEmpty()) {
        OpenSession();
        return;
    }
    // While a request is out, bindPending_ stays set, and Answered sends the latest set
    // afterwards.
    if (!request_) SendBind();
}

void PortalGlobalShortcuts::OpenSession() {
    // A second Bind while the session is still being created only updates pending_; the creation
    // answer then sends it.
    if (opening_) return;
    opening_ = true;
    QVariantMap options{{"session_handle_token", PortalRequest::NewToken()}};
    // Version 1 sessions take the shortcuts at creation, so SendBind later only lists what the
    // desktop assigned.
    if (version_ == kSessionBindsVersion) {
        options.insert("shortcuts", QVariant::fromValue(ShortcutList(pending_)));
        bindPending_ = true;  // what the desktop made of them is listed once the session is open
    }
    request_ = new PortalRequest(bus_, kInterface, "CreateSession", {}, options, this);
    connect(request_, &PortalRequest::answered, this, [this](const PortalAnswer& answer) {
        request_->deleteLater();
        request_ = nullptr;
        opening_ = false;
        const QVariant handle = answer.results.value("session_handle");
        // Older portals send the handle as a string, newer ones as an object path.
        session_ = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
        // A cancelled, refused or handle-less answer leaves no session, so the next Bind tries to
        // open one again.
        if (answer.outcome != PortalAnswer::Outcome::Answered || answer.code != 0 || session_.isEmpty()) {
            session_.clear();
            Fail(answer);
            return;
        }
        if (bindPending_) SendBind();
    });
}

void PortalGlobalShortcuts::SendBind() {
    // Cleared before sending, so a Bind that arrives during this request sets it again and
    // Answered sends once more.
    bindPending_ = false;
    const QVariant session = QVariant::fromValue(QDBusObjectPath(session_));
    if (version_ == kSessionBindsVersion) {
        request_ = new PortalRequest(bus_, kInterface, "ListShortcuts", {session}, {}, this);
    } else {
        // The empty string is the parent window identifier, so no window is named.
        request_ = new PortalRequest(bus_, kInterface, "BindShortcuts",
                                     {session, QVariant::fromValue(ShortcutList(pending_)), QString()}, {}, this);
    }
    connect(request_, &PortalRequest::answered, this, &PortalGlobalShortcuts::Answered);
}

void PortalGlobalShortcuts::Answered(const PortalAnswer& answer) {
    request_->deleteLater();
    request_ = nullptr;
    // Even after a failure, a set that came in meanwhile is still sent below.
    if (answer.outcome != PortalAnswer::Outcome::Answered || answer.code != 0) {
        Fail(answer);
    } else {
        ReadShortcuts(answer.results);
        emit bound();
    }
    if (bindPending_) SendBind();  // the combinations changed while the desktop was asking
}

void PortalGlobalShortcuts::ReadShortcuts(const QVariantMap& results) {
    // Cleared first, so a reply without a readable shortcuts list leaves no stale triggers; ids
    // not in kPortalShortcutIds are skipped.
    assigned_.clear();
    QList<ShortcutEntry> shortcuts;
    const QVariant value = results.value("shortcuts");
    if (value.canConvert<QDBusArgument>()) value.value<QDBusArgument>() >> shortcuts;
    for (const ShortcutEntry& entry : shortcuts) {
        for (int row = 0; row < kHotkeyRowCount; ++row) {
            if (entry.id == kPortalShortcutIds[size_t(row)])
                assigned_[HotkeyRows()[size_t(row)].hotkeyId] =
                    entry.properties.value("trigger_description").toString();
        }
    }
}

void PortalGlobalShortcuts::Fail(const PortalAnswer& answer) {
    // A NoPortal answer carries its own error text; any other failure reports its response code.
    if (answer.outcome == PortalAnswer::Outcome::NoPortal) {
        emit failed(answer.error);
    } else {
        emit failed(TranslatedText(kTextContext, QT_TRANSLATE_NOOP("Grabora", "桌面拒绝了快捷键（响应代码 %1）"))
                        .arg(answer.code));
    }
}

void PortalGlobalShortcuts::OnActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong,
                                        const QVariantMap&) {
    // Activations that belong to another session are dropped.
    if (session.path() != session_) return;
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        if (shortcut == kPortalShortcutIds[size_t(row)]) emit activated(HotkeyRows()[size_t(row)].hotkeyId);
    }
}
