/*
 * Tests WaylandDataControl against FakeCompositor: which manager it binds, how it serves its
 * selection's types through pipes, how it treats other clients' selections and how it reports a
 * lost connection. Each test builds a compositor and connects the client through WAYLAND_SOCKET.
 * The test thread then drives both sides, spinning the Qt event loop with Eventually while the
 * compositor runs on its own thread and is read through Snapshot.
 */
#include "platform/WaylandDataControl.h"

#include "platform/FakeCompositor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// The client's notifiers need an event loop.
void NeedApplication() {
    // Static because QCoreApplication keeps argc and argv for its whole life; one application
    // serves every test.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Runs the event loop until the condition holds; false after ten seconds.
bool Eventually(const std::function<bool()>& condition) {
    // Each try runs the posted events and then sleeps 2 ms, so a condition that never holds costs
    // ten seconds.
    const QDeadlineTimer deadline(10000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::unique_ptr<WaylandDataControl> ConnectTo(const FakeCompositor& compositor) {
    NeedApplication();
    // The socket goes before the display's name, which must be set all the same.
    qputenv("WAYLAND_DISPLAY", "fake-compositor");
    // The descriptor is duplicated because the client takes over the one it is given, while the
    // compositor keeps clientFd_ for itself.
    qputenv("WAYLAND_SOCKET", QByteArray::number(dup(compositor.ClientFd())));
    return WaylandDataControl::Connect();
}

// Everything the program writes to a pipe it is asked to fill, read while its event loop runs.
QByteArray Fetch(FakeCompositor& compositor, const std::string& mimeType) {
    int fds[2];
    // The read end does not block, so read returns -1 while nothing is ready and the loop keeps
    // spinning. Only a count of 0, which means the writer closed, ends the wait.
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return {};
    compositor.RequestSelection(mimeType, fds[1]);
    QByteArray bytes;
    const bool ended = Eventually([&] {
        char buffer[65536];
        const ssize_t count = read(fds[0], buffer, sizeof buffer);
        if (count > 0) bytes.append(buffer, count);
        return count == 0;
    });
    close(fds[0]);
    EXPECT_TRUE(ended) << "the pipe for " << mimeType << " was never closed";
    return bytes;
}

QByteArray Pattern(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes. Adding i / 251 moves byte i + 256 by 1 or 2 from byte
    // i, so the pattern never repeats every 256 bytes and a misplaced chunk shows.
    for (int i = 0; i < size; ++i) bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

TEST(WaylandDataControl, BindsTheNewerProtocolWhereOfferedAndNeedsASeat) {
    struct Case {
        FakeCompositor::Offered offered;
        const char* bound;  // null: no connection
    };
    // A seat is required. ext_data_control_manager_v1 is bound whenever it is offered, and
    // zwlr_data_control_manager_v1 only when it is offered alone.
    const Case cases[] = {
        {{true, true, true}, "ext_data_control_manager_v1"},
        {{true, false, true}, "zwlr_data_control_manager_v1"},
        {{true, true, false}, "ext_data_control_manager_v1"},
        {{true, false, false}, nullptr},
        {{false, true, true}, nullptr},
    };
    for (const Case& c : cases) {
        FakeCompositor compositor(c.offered);
        const bool connected = ConnectTo(compositor) != nullptr;
        EXPECT_EQ(connected, c.bound != nullptr) << (c.bound ? c.bound : "none");
        EXPECT_EQ(compositor.Snapshot().boundManager, c.bound ? c.bound : "");
    }
}

TEST(WaylandDataControl, ServesEachTypeFromBytesMadeOnceWhateverTheReaderDoes) {
    for (const bool wlr : {false, true}) {
        // Each pass offers only one manager, so both protocols are tested.
        FakeCompositor compositor({true, !wlr, wlr});
        std::unique_ptr<WaylandDataControl> control = ConnectTo(compositor);
        ASSERT_TRUE(control);
        // More than a pipe holds, so the writes wait for the reader.
        const QByteArray png = Pattern(3 << 20);
        int made = 0;
        // made counts how often the callback builds bytes for a type.
        control->SetSelection({"image/png", "image/bmp"}, [&](const QString& type) {
            ++made;
            return type == "image/png" ? png : QByteArray("BM");
        });
        ASSERT_TRUE(Eventually([&] { return compositor.Snapshot().selectionsSet == 1; }));
        EXPECT_EQ(compositor.Snapshot().selectionTypes, (std::vector<std::string>{"image/png", "image/bmp"}));

        // A reader that goes away at once ends only its own transfer (no SIGPIPE).
        int gone[2];
        ASSERT_EQ(pipe2(gone, O_CLOEXEC), 0);
        // With the read end already closed, the client's writes to gone[1] fail at once.
        close(gone[0]);
        compositor.RequestSelection("image/png", gone[1]);

        EXPECT_EQ(Fetch(compositor, "image/png"), png);
        EXPECT_EQ(Fetch(compositor, "image/png"), png);
        EXPECT_EQ(Fetch(compositor, "image/bmp"), "BM");
        // Three requests for image/png and one for image/bmp built bytes only twice, so the png
        // bytes were built once and reused.
        EXPECT_EQ(made, 2) << "each type is made once";
    }
}

TEST(WaylandDataControl, AnotherClientsSelectionIsLeftAlone) {
    // The defaults offer a seat and both managers.
    FakeCompositor compositor({});
    std::unique_ptr<WaylandDataControl> control = ConnectTo(compositor);
    ASSERT_TRUE(control);
    QSignalSpy taken(control.get(), &WaylandDataControl::selectionTaken);
    control->SetSelection({"image/png"}, [](const QString&) { return QByteArray("png"); });
    ASSERT_TRUE(Eventually([&] { return compositor.Snapshot().selectionsSet == 1; }));

    // Another client's selection cancels the client's source, which the client reports as
    // selectionTaken.
    compositor.SelectOtherClientsText();
    ASSERT_TRUE(Eventually([&] { return taken.count() == 1; }));
    // Each newer selection's offer replaces the last one held.
    compositor.SelectOtherClientsText();
    compositor.SelectOtherClientsText();
    EXPECT_TRUE(Eventually([&] {
        const FakeCompositor::Seen seen = compositor.Snapshot();
        return seen.offersMade == 3 && seen.offersAlive == 1;
    })) << "the client holds "
        << compositor.Snapshot().offersAlive << " offers";
    // The client's requests come in order: one taking the selection back would have come first.
    EXPECT_EQ(compositor.Snapshot().selectionsSet, 1) << "the selection is not taken back";
    EXPECT_EQ(taken.count(), 1);
    EXPECT_EQ(Fetch(compositor, "image/png"), "") << "a cancelled selection serves nothing";
}

TEST(WaylandDataControl, AnEndedConnectionIsReportedOnce) {
    // Closing the socket and ending the data device are the two endings tried.
    const std::function<void(FakeCompositor&)> endings[] = {
        [](FakeCompositor& compositor) { compositor.CloseConnection(); },
        [](FakeCompositor& compositor) { compositor.FinishDevice(); },
    };
    for (const auto& end : endings) {
        FakeCompositor compositor({});
        std::unique_ptr<WaylandDataControl> control = ConnectTo(compositor);
        ASSERT_TRUE(control);
        QSignalSpy lost(control.get(), &WaylandDataControl::connectionLost);
        control->SetSelection({"image/png"}, [](const QString&) { return QByteArray("png"); });
        end(compositor);
        ASSERT_TRUE(Eventually([&] { return lost.count() == 1; }));
        // Setting a selection after the loss must not raise connectionLost again; processEvents
        // delivers any signal that might have been queued.
        control->SetSelection({"image/png"}, [](const QString&) { return QByteArray("png"); });
        QCoreApplication::processEvents();
        EXPECT_EQ(lost.count(), 1);
    }
}

}  // namespace
