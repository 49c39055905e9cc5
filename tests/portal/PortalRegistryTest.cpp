// Registering with the portal's host registry: only where the portal offers it, before anything
// else is asked of the portal, and a portal without it is used as before.

#include "FakePortal.h"
#include "app/backends/CaptureBackendLoader.h"
#include "codec/ImgKit.h"
#include "platform/PortalRegistry.h"
#include "platform/PortalScreenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// The registration, then a screenshot, as the program's start and first capture make them.
std::vector<QJsonArray> RegisterAndCapture(PortalRegistration expected) {
    const std::string picture = QDir::tempPath().toStdString() + "/grabora-registry-test.png";
    EXPECT_TRUE(ImgSavePng24(picture, RandomImage(8, 6, 3)));
    FakePortalControl().call("AnswerScreenshots", "answer", 0u, "file://" + QString::fromStdString(picture));
    TakeFakePortalCalls();
    EXPECT_EQ(RegisterWithPortal(QDBusConnection::sessionBus(), "grabora").outcome, expected);
    const ScreenReadResult read = PortalScreenshot(QDBusConnection::sessionBus(), 2s).ReadWholeDesktop();
    EXPECT_TRUE(read.image) << read.error;
    return TakeFakePortalCalls();
}

// One test: the registered id stays for the rest of the run, as it does in the program.
TEST(PortalRegistryTest, RegistersTheDesktopIdWhereOfferedBeforeTheFirstRequestAndIsHarmlessElsewhere) {
    {
        SCOPED_TRACE("a portal without the registry (Debian 12's 1.16)");
        const std::vector<QJsonArray> calls = RegisterAndCapture(PortalRegistration::NotOffered);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0][0].toString(), "Screenshot");
        EXPECT_EQ(PortalAppId(), "");
    }
    {
        SCOPED_TRACE("a portal with the registry (1.21 and later)");
        OfferFakePortalVersions({{"org.freedesktop.portal.Screenshot", 1},
                                 {"org.freedesktop.portal.GlobalShortcuts", 2},
                                 {"org.freedesktop.host.portal.Registry", 1}});
        const std::vector<QJsonArray> calls = RegisterAndCapture(PortalRegistration::Registered);
        OfferFakePortalVersions({});
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0][0].toString(), "Register");
        EXPECT_EQ(calls[0][1].toString(), "grabora") << "the desktop file's name without .desktop";
        EXPECT_EQ(calls[1][0].toString(), "Screenshot");
        EXPECT_EQ(PortalAppId(), "grabora");
    }
    // A refusal of the desktop now names the permission entry under the registered id.
    FakePortalControl().call("AnswerScreenshots", "answer", 2u, "");
    const PortalScreenRead denied = PortalScreenshot(QDBusConnection::sessionBus(), 2s).ReadWholeDesktopOrRefusal();
    EXPECT_NE(denied.result.error.find("screenshot screenshot \"grabora\""), std::string::npos) << denied.result.error;
}

// The program's start: the backend for a Wayland session registers before its hotkeys ask the
// portal for a session.
TEST(PortalRegistryTest, TheWaylandBackendRegistersBeforeItsShortcutsAskAnything) {
    OfferFakePortalVersions({{"org.freedesktop.portal.Screenshot", 1},
                             {"org.freedesktop.portal.GlobalShortcuts", 2},
                             {"org.freedesktop.host.portal.Registry", 1}});
    TakeFakePortalCalls();
    const std::unique_ptr<CaptureBackend> backend = LoadCaptureBackend(DisplaySession::Wayland, {});
    QSignalSpy registered(backend.get(), &CaptureBackend::hotkeysRegistered);
    backend->RegisterHotkeys(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return registered.count() == 1; }, 5000));
    OfferFakePortalVersions({});
    const std::vector<QJsonArray> calls = TakeFakePortalCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0][0].toString(), "Register");
    EXPECT_EQ(calls[0][1].toString(), "grabora");
    EXPECT_EQ(calls[1][0].toString(), "CreateSession");
}

}  // namespace
