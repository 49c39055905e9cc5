#include "document/HotkeyRegistration.h"
#include "platform/PortalGlobalShortcuts.h"

#include <gtest/gtest.h>

#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

QDBusInterface Control() {
    return QDBusInterface("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                          "org.grabora.FakePortal");
}

std::vector<QJsonArray> TakeCalls() {
    const QDBusReply<QStringList> reply = Control().call("TakeCalls");
    std::vector<QJsonArray> calls;
    for (const QString& call : reply.value()) calls.push_back(QJsonDocument::fromJson(call.toUtf8()).array());
    return calls;
}

template <typename Condition>
bool WaitFor(Condition condition) {
    return QTest::qWaitFor(condition, 5000);
}

HotkeySet StoredHotkeys() {
    HotkeySet hotkeys;
    hotkeys[0] = {true, true, false, false, "r"};   // Ctrl + Alt + R
    hotkeys[1] = {false, false, true, true, "F5"};  // Shift + Windows + F5
    hotkeys[2] = {false, true, false, false, "PRINT SCREEN"};
    hotkeys[3] = {true, false, false, false, "中"};  // no key of that name: no preferred trigger
    return hotkeys;
}

TEST(PortalGlobalShortcutsTest, PreferredTriggersFollowTheStoredCombinations) {
    const HotkeySet hotkeys = StoredHotkeys();
    EXPECT_EQ(PreferredTrigger(hotkeys[0]), "CTRL+ALT+r");
    EXPECT_EQ(PreferredTrigger(hotkeys[1]), "SHIFT+LOGO+F5");
    EXPECT_EQ(PreferredTrigger(hotkeys[2]), "CTRL+Print");
    EXPECT_EQ(PreferredTrigger(hotkeys[3]), "");
    EXPECT_EQ(PreferredTrigger({false, false, false, false, " "}), "space");
}

TEST(PortalGlobalShortcutsTest, BindsTheFourCapturesInOneSessionAndActivatedStartsTheirCommands) {
    TakeCalls();
    qDBusRegisterMetaType<QMap<QString, QString>>();
    Control().call("AssignTriggers",
                   QVariant::fromValue(QMap<QString, QString>{{"region", "Ctrl+Alt+R"}, {"full-screen", "Print"}}));
    ASSERT_TRUE(PortalGlobalShortcuts::IsOffered());
    PortalGlobalShortcuts shortcuts;
    QSignalSpy bound(&shortcuts, &PortalGlobalShortcuts::bound);
    QSignalSpy activated(&shortcuts, &PortalGlobalShortcuts::activated);
    shortcuts.Bind(StoredHotkeys());
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));

    const std::vector<QJsonArray> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][0].toString(), "CreateSession");
    EXPECT_FALSE(calls[0][1].toObject().value("session_handle_token").toString().isEmpty());
    ASSERT_EQ(calls[1][0].toString(), "BindShortcuts");
    const QString session = calls[1][1].toString();
    const QJsonArray sent = calls[1][2].toArray();
    ASSERT_EQ(sent.size(), 4);
    const char* ids[] = {"region", "window", "full-screen", "repeat"};
    const char* triggers[] = {"CTRL+ALT+r", "SHIFT+LOGO+F5", "CTRL+Print", nullptr};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(sent[row].toArray()[0].toString(), ids[row]);
        const QJsonObject properties = sent[row].toArray()[1].toObject();
        EXPECT_FALSE(properties.value("description").toString().isEmpty());
        if (triggers[row]) {
            EXPECT_EQ(properties.value("preferred_trigger").toString(), triggers[row]);
        } else {
            EXPECT_FALSE(properties.contains("preferred_trigger"));
        }
    }
    const std::map<int32_t, QString> assigned = shortcuts.AssignedTriggers();
    EXPECT_EQ(assigned.at(1001), "Ctrl+Alt+R");
    EXPECT_EQ(assigned.at(1003), "Print");
    EXPECT_EQ(assigned.at(1002), "");

    // A second binding reuses the session.
    shortcuts.Bind(StoredHotkeys());
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 2; }));
    const std::vector<QJsonArray> again = TakeCalls();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][0].toString(), "BindShortcuts");

    Control().call("Activate", QVariant::fromValue(QDBusObjectPath(session)), "window");
    ASSERT_TRUE(WaitFor([&] { return activated.count() == 1; }));
    EXPECT_EQ(activated[0][0].value<int32_t>(), 1002);
    EXPECT_EQ(CommandForHotkey(activated[0][0].value<int32_t>()), 32772) << "the window capture";

    // Another program's session, or a shortcut that is not ours, starts nothing.
    Control().call("Activate", QVariant::fromValue(QDBusObjectPath("/org/freedesktop/portal/desktop/session/x/y")),
                   "window");
    Control().call("Activate", QVariant::fromValue(QDBusObjectPath(session)), "format-disk");
    Control().call("Activate", QVariant::fromValue(QDBusObjectPath(session)), "repeat");
    ASSERT_TRUE(WaitFor([&] { return activated.count() == 2; }));
    EXPECT_EQ(activated[1][0].value<int32_t>(), 1004);
}

}  // namespace
