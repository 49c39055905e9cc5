// Exit's wait for the queued writes, with the Qt event loop telling the outcomes: a wait over half
// a second shows its note in the status bar until the file is whole, and the outcome is told
// before the wait returns. A named pipe holds the write until the test reads it.

#include "app/PendingWrites.h"
#include "app/QtTaskPoster.h"
#include "document/PictureWriteQueue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <sys/stat.h>

#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

TEST(PendingWrites, ALongWaitSaysSoInTheStatusBarAndEndsWithTheOutcomeTold) {
    TempDir dir;
    const std::string held = dir.file("held.bmp");
    ASSERT_EQ(mkfifo(held.c_str(), 0600), 0);
    QtTaskPoster poster;
    PictureWriteQueue queue(poster);
    bool written = false;
    queue.Write(held, std::get<PreparedPicture>(PreparePicture(FlatAreasImage(32, 16, 1), ExportFormat::Bmp24, 90)),
                [&written](const PictureWriteResult& result) { written = result.written; });

    // The pipe is read once the note shows; should it never show, after a minute anyway, so that
    // the test fails rather than hangs.
    std::mutex mutex;
    std::condition_variable noted;
    QString note;
    std::thread reader([&] {
        {
            std::unique_lock<std::mutex> lock(mutex);
            noted.wait_for(lock, std::chrono::minutes(1), [&] { return !note.isEmpty(); });
        }
        std::ifstream in(held, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    });
    QMainWindow window;
    QTimer watch;  // runs only while the wait keeps the event loop going
    QObject::connect(&watch, &QTimer::timeout, [&] {
        std::lock_guard<std::mutex> lock(mutex);
        if (note.isEmpty()) note = window.statusBar()->currentMessage();
        if (!note.isEmpty()) noted.notify_all();
    });
    watch.start(10);

    FinishPendingWrites(queue, *window.statusBar());
    reader.join();
    EXPECT_EQ(note, QString::fromUtf8("正在写入文件，请稍候…"));
    EXPECT_TRUE(written) << "told before the wait returned";
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}
