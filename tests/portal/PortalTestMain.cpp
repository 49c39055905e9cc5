// The portal clients against tests/portal/fake_portal.py on a private session bus: the test
// runs inside dbus-run-session, starts the fake, and waits until it owns the portal's name.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSkipStatus = 77;

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The hotkeys are read from a settings folder of the test's own.
    TempDir home;
    setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::puts("SKIPPED: no private session bus (run inside dbus-run-session)");
        return kSkipStatus;
    }
    if (RunCommand("/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null") != 0) {
        std::puts("SKIPPED: python3-dbus and python3-gi are needed for the fake portal");
        return kSkipStatus;
    }
    QProcess fake;
    fake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fake.start("/usr/bin/python3", {QString(GRABORA_SOURCE_DIR) + "/tests/portal/fake_portal.py"});
    if (!fake.waitForReadyRead(20000) || !fake.readLine().startsWith("ready")) {
        std::fputs("the fake portal did not start\n", stderr);
        return 1;
    }
    const int status = RUN_ALL_TESTS();
    fake.kill();
    fake.waitForFinished();
    return status;
}
