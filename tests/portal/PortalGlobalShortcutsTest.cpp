/*
 * Tests the global-shortcuts client against the fake portal: PreferredTrigger's translation of
 * stored combinations, and how PortalGlobalShortcuts binds the four capture hotkeys under each
 * interface version. Each test tells the fake which triggers to assign and calls Bind, which
 * finishes asynchronously with the bound signal. It then takes the calls the fake recorded and
 * checks their order and arguments. Version 2 creates a session and then sends BindShortcuts.
 * Version 1 passes the shortcuts to CreateSession and reads the result with ListShortcuts.
 * Activations the fake emits reach activated only for this session and its own ids.
 */
#include "FakePortal.h"
#include "document/HotkeyRegistration.h"
#include "platform/PortalGlobalShortcuts.h"
#include "platform/PortalRequest.h"

#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

template <typename Condition>
bool WaitFor(Condition condition) {
    // Spins the event loop for up to 5 s so the portal's D-Bus replies and signals can arrive.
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

// The four rows as the program sends them: ids, descriptions and the preferred triggers of
// StoredHotkeys().
void ExpectTheFourRows(const QJsonArray& sent) {
    // The row count is asserted first so the loop never indexes past a shorter array.
    ASSERT_EQ(sent.size(), 4);
    const char* ids[] = {"region", "window", "full-screen", "repeat"};
    // A null entry means the row must omit preferred_trigger entirely rather than send an empty
    // string.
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
}

void AssignRegionAndFullScreen() {
    // The map type must be registered before it is wrapped in a QVariant for D-Bus. Window and
    // repeat stay unassigned, so AssignedTriggers reports an empty string for them.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    FakePortalControl().call("AssignTriggers", QVariant::fromValue(QMap<QString, QString>{{"region", "Ctrl+Alt+R"},
                                                                                          {"full-screen", "Print"}}));
}

class PortalGlobalShortcutsTest : public testing::Test {
protected:
    void SetUp() override { TakeFakePortalCalls(); }
    // Restores the default versions because one test offers version 1 only.
    void TearDown() override { OfferFakePortalVersions({}); }
};

TEST(PortalGlobalShortcutsTriggers, PreferredTriggersFollowTheStoredCombinations) {
    const HotkeySet hotkeys = StoredHotkeys();
    EXPECT_EQ(PreferredTrigger(hotkeys[0]), "CTRL+ALT+r");
    EXPECT_EQ(PreferredTrigger(hotkeys[1]), "SHIFT+LOGO+F5");
    EXPECT_EQ(PreferredTrigger(hotkeys[2]), "CTRL+Print");
    EXPECT_EQ(PreferredTrigger(hotkeys[3]), "");
    // A single space becomes the key name space, so key names are translated and not copied.
    EXPECT_EQ(PreferredTrigger({false, false, false, false, " "}), "space");
}

TEST_F(PortalGlobalShortcutsTest, BindsTheFourCapturesInOneSessionAndActivatedStartsTheirCommands) {
    AssignRegionAndFullScreen();
    const std::optional<uint32_t> version =
        PortalInterfaceVersion(QDBusConnection::sessionBus(), kGlobalShortcutsInterface);
    // The fake's defaults offer GlobalShortcuts version 2, which selects the BindShortcuts path.
    ASSERT_EQ(version, 2u);
    PortalGlobalShortcuts shortcuts(*version);
    // Both spies exist before Bind so no emission is missed.
    QSignalSpy bound(&shortcuts, &PortalGlobalShortcuts::bound);
    QSignalSpy activated(&shortcuts, &PortalGlobalShortcuts::activated);
    shortcuts.Bind(StoredHotkeys());
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));

    const std::vector<QJsonArray> calls = TakeFakePortalCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][0].toString(), "CreateSession");
    EXPECT_FALSE(calls[0][1].toObject().value("session_handle_token").toString().isEmpty());
    // Under version 2 the shortcuts travel only in BindShortcuts, never in the CreateSession
    // options.
    EXPECT_FALSE(calls[0][1].toObject().contains("shortcuts")) << "bound by BindShortcuts from version 2 on";
    ASSERT_EQ(calls[1][0].toString(), "BindShortcuts");
    // The session handle is BindShortcuts' first argument; it is used again below to aim Activate
    // at this session.
    const QString session = calls[1][1].toString();
    ExpectTheFourRows(calls[1][2].toArray());
    // Ids follow row order: region 1001, window 1002, full-screen 1003, repeat 1004.
    const std::map<int32_t, QString> assigned = shortcuts.AssignedTriggers();
    EXPECT_EQ(assigned.at(1001), "Ctrl+Alt+R");
    EXPECT_EQ(assigned.at(1003), "Print");
    EXPECT_EQ(assigned.at(1002), "");

    // A second binding reuses the session.
    shortcuts.Bind(StoredHotkeys());
    // A second Bind yields a single BindShortcuts and no new CreateSession.
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 2; }));
    const std::vector<QJsonArray> again = TakeFakePortalCalls();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0][0].toString(), "BindShortcuts");

    // The fake emits Activated for the shortcut window on this session. The client maps it to id
    // 1002, and CommandForHotkey maps that id to the window capture command.
    FakePortalControl().call("Activate", QVariant::fromValue(QDBusObjectPath(session)), "window");
    ASSERT_TRUE(WaitFor([&] { return activated.count() == 1; }));
    EXPECT_EQ(activated[0][0].value<int32_t>(), 1002);
    EXPECT_EQ(CommandForHotkey(activated[0][0].value<int32_t>()), 32772) << "the window capture";

    // Another program's session, or a shortcut that is not ours, starts nothing.
    FakePortalControl().call(
        "Activate", QVariant::fromValue(QDBusObjectPath("/org/freedesktop/portal/desktop/session/x/y")), "window");
    FakePortalControl().call("Activate", QVariant::fromValue(QDBusObjectPath(session)), "format-disk");
    FakePortalControl().call("Activate", QVariant::fromValue(QDBusObjectPath(session)), "repeat");
    // The repeat activation is sent last. If either call before it had emitted, the second signal
    // would carry a different id, so 1004 shows both were ignored.
    ASSERT_TRUE(WaitFor([&] { return activated.count() == 2; }));
    EXPECT_EQ(activated[1][0].value<int32_t>(), 1004);
}

// KDE Plasma 5.27: the session is created with the shortcuts, and BindShortcuts (which would only
// open the system settings) is never sent; what the desktop assigned is listed instead.
TEST_F(PortalGlobalShortcutsTest, VersionOneCreatesTheSessionWithTheShortcutsAndListsWhatWasAssigned) {
    // The fake now reports version 1, which selects the path where the session is created with the
    // shortcuts.
    OfferFakePortalVersions({{"org.freedesktop.portal.GlobalShortcuts", 1}});
    AssignRegionAndFullScreen();
    // The version is given directly here rather than read from the portal.
    PortalGlobalShortcuts shortcuts(1);
    QSignalSpy bound(&shortcuts, &PortalGlobalShortcuts::bound);
    shortcuts.Bind(StoredHotkeys());
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 1; }));

    const std::vector<QJsonArray> calls = TakeFakePortalCalls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0][0].toString(), "CreateSession");
    // Under version 1 the four rows travel in CreateSession's options, under the key shortcuts.
    ExpectTheFourRows(calls[0][1].toObject().value("shortcuts").toArray());
    // What the desktop assigned is read with ListShortcuts rather than sent with BindShortcuts.
    EXPECT_EQ(calls[1][0].toString(), "ListShortcuts");
    EXPECT_EQ(shortcuts.AssignedTriggers().at(1001), "Ctrl+Alt+R");
    EXPECT_EQ(shortcuts.AssignedTriggers().at(1003), "Print");

    // Binding again keeps the session and asks no settings window to open.
    shortcuts.Bind(StoredHotkeys());
    ASSERT_TRUE(WaitFor([&] { return bound.count() == 2; }));
    const std::vector<QJsonArray> again = TakeFakePortalCalls();
    ASSERT_EQ(again.size(), 1u);
    // The second pass reuses the session and only lists again.
    EXPECT_EQ(again[0][0].toString(), "ListShortcuts");
}

}  // namespace
