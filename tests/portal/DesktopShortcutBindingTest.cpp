// The Wayland hotkeys against the fake portal: a desktop that refuses the shortcuts, or has no
// portal for them, ends the registration pass with nothing held and a note naming the commands to
// bind in its keyboard settings, without a message box; one that binds them shows what it assigned.

#include "FakePortal.h"
#include "app/backends/DesktopShortcutBinding.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The note must hold these four commands as one block, one per line in this order, so a change to
// the order or the separator fails the tests below.
const QString kCommands = "grabora --region\ngrabora --window\ngrabora --full\ngrabora --repeat";

class DesktopShortcutBindingTest : public testing::Test {
protected:
    void SetUp() override {
        // Drains calls left by earlier tests so each test sees only its own, then points the
        // message log at a file in this test's folder; that file exists afterwards only if a
        // message box was shown.
        TakeFakePortalCalls();
        qputenv("GRABORA_MESSAGE_LOG", QByteArray::fromStdString(messages_));
    }
    void TearDown() override {
        // Resets the fake to its default interface versions and sends RefuseShortcuts with an
        // empty step and manner, undoing what each test sets.
        qunsetenv("GRABORA_MESSAGE_LOG");
        OfferFakePortalVersions({});
        FakePortalControl().call("RefuseShortcuts", QString(), QString());
    }

    // One registration pass; what it held.
    std::vector<int32_t> Register(DesktopShortcutBinding& binding) {
        // The spy exists before Register so an emission made during the call is still counted.
        QSignalSpy registered(&binding, &DesktopShortcutBinding::registered);
        binding.Register(nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return registered.count() == 1; }, 5000)) << "no end of the pass";
        // On a timeout this returns an empty list, so the caller's expectations fail instead of
        // indexing a missing emission; registered[0][0] is the first argument of the only
        // emission.
        return registered.isEmpty() ? std::vector<int32_t>{} : registered[0][0].value<std::vector<int32_t>>();
    }

    TempDir dir_;
    std::string messages_ = dir_.file("messages.jsonl");
};

TEST_F(DesktopShortcutBindingTest, ARefusedSessionOrBindingFallsBackToTheCommandsWithoutAMessage) {
    const struct {
        const char* step;
        const char* how;
    } cases[] = {
        {"CreateSession", "code2"},
        {"CreateSession", "error"},
        {"BindShortcuts", "code2"},
        {"BindShortcuts", "error"},
    };
    // Each case makes one of the two steps fail, by response code 2 or by a D-Bus error, and uses
    // a fresh binding.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " " + c.how);
        FakePortalControl().call("RefuseShortcuts", QString(c.step), QString(c.how));
        DesktopShortcutBinding binding;
        EXPECT_TRUE(Register(binding).empty());
        const QString note = binding.Note();
        EXPECT_TRUE(note.contains(kCommands)) << note.toStdString();
        // Nothing was bound at all, so the note must not list rows marked as unassigned.
        EXPECT_FALSE(note.contains("（未分配）")) << note.toStdString();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(messages_))) << "a message box was shown";
    }
}

TEST_F(DesktopShortcutBindingTest, NoShortcutsPortalNamesTheCommandsAndABoundOneTheAssignedKeys) {
    // Offering only Screenshot removes GlobalShortcuts, so the binding must finish without calling
    // the portal.
    OfferFakePortalVersions({{"org.freedesktop.portal.Screenshot", 1}});
    {
        DesktopShortcutBinding binding;
        EXPECT_TRUE(Register(binding).empty());
        EXPECT_TRUE(binding.Note().contains(kCommands));
        EXPECT_TRUE(TakeFakePortalCalls().empty()) << "nothing asked of a portal that is not there";
    }
    // The defaults offer GlobalShortcuts version 2, so this binding goes through the portal.
    OfferFakePortalVersions({});
    qDBusRegisterMetaType<QMap<QString, QString>>();
    FakePortalControl().call("AssignTriggers", QVariant::fromValue(QMap<QString, QString>{{"window", "Meta+W"}}));
    DesktopShortcutBinding binding;
    // The four hotkeys come back as ids 1001 to 1004; only window gets a trigger.
    EXPECT_EQ(Register(binding), (std::vector<int32_t>{1001, 1002, 1003, 1004}));
    const QString note = binding.Note();
    EXPECT_FALSE(note.contains(kCommands)) << note.toStdString();
    EXPECT_TRUE(note.contains("Meta+W")) << note.toStdString();
}

}  // namespace
