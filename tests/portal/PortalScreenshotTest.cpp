/*
 * Tests PortalScreenshot against the fake Screenshot portal. Each test first tells the fake how to
 * answer (a response code and URI, silence, or a failing call). It then reads through a fresh
 * PortalScreenshot with a time limit and checks the image or the error text, and the calls the
 * fake recorded. ReadWholeDesktop asks without interaction. ReadWholeDesktopOrRefusal also reports
 * whether the desktop denied the request. ChooseInteractively asks interactively and accepts a
 * picture of any size. Error checks look for fragments of the user-facing messages.
 */
#include "FakePortal.h"
#include "codec/ImgKit.h"
#include "platform/PortalScreenshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTest>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

void Answer(const QString& mode, uint code, const QString& uri) {
    const QDBusMessage reply = FakePortalControl().call("AnswerScreenshots", mode, code, uri);
    // The reply type is asserted so an answer the fake rejected fails the test, instead of leaving
    // the previous answer in place. An ASSERT here leaves only this helper, not the test.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

QString FileUri(const std::string& path) {
    // The path is joined as it stands, with no percent-encoding; the paths used here need none.
    return "file://" + QString::fromStdString(path);
}

class PortalScreenshotTest : public testing::Test {
protected:
    void SetUp() override { TakeFakePortalCalls(); }

    // Each read uses a new client that waits at most 2 s for the answer.
    ScreenReadResult Read() { return PortalScreenshot(QDBusConnection::sessionBus(), 2s).ReadWholeDesktop(); }

    TempDir dir_;
};

TEST_F(PortalScreenshotTest, APngOfTheScreensSizeBecomesTheFrozenScreenAndItsTemporaryFileGoes) {
    const RgbImage screen = RandomImage(64, 48, 7);
    // The file goes into the system temporary folder, which the client treats as the portal's own
    // files and deletes after reading.
    const std::string temporary = QDir::tempPath().toStdString() + "/grabora-portal-test.png";
    ASSERT_TRUE(ImgSavePng24(temporary, screen));
    Answer("answer", 0, FileUri(temporary));

    const ScreenReadResult read = Read();
    ASSERT_TRUE(read.image) << read.error;
    EXPECT_EQ(FirstDifference(*read.image, screen), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(temporary))) << "left where the portal put it for us";

    const std::vector<QJsonArray> calls = TakeFakePortalCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].toString(), "Screenshot");
    const QJsonObject options = calls[0][2].toObject();
    // The default of true makes a missing interactive key fail too, so the option must be present
    // and false. The options are the third entry: name, parent window, options.
    EXPECT_EQ(options.value("interactive").toBool(true), false);
    EXPECT_FALSE(options.value("handle_token").toString().isEmpty());
}

TEST_F(PortalScreenshotTest, AFileOutsideTheTemporaryFolderStays) {
    const std::string kept = dir_.file("kept.png");
    ASSERT_TRUE(ImgSavePng24(kept, RandomImage(64, 48, 8)));
    Answer("answer", 0, FileUri(kept));
    ASSERT_TRUE(Read().image);
    // A picture outside the temporary folder belongs to someone else and must survive the read.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(kept)));
}

TEST_F(PortalScreenshotTest, EveryBadAnswerIsAMessageNamingWhatWentWrongAndWhatIsNeeded) {
    const std::string picture = dir_.file("screen.png");
    ASSERT_TRUE(ImgSavePng24(picture, RandomImage(65, 48, 9)));
    const std::string text = dir_.file("not-a-picture.png");
    WriteBytes(text, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    const std::string truncated = dir_.file("truncated.png");
    {
        std::vector<uint8_t> bytes = ReadBytes(picture);
        // Halving a valid PNG leaves a file that starts like one but ends early.
        bytes.resize(bytes.size() / 2);
        WriteBytes(truncated, bytes);
    }
    const struct {
        const char* name;
        uint code;
        QString uri;
        const char* says;
    } cases[] = {
        {"cancelled by the user", 1, FileUri(picture), "取消"},
        {"an unknown code", 7, FileUri(picture), "响应代码 7"},
        {"no uri at all", 0, "", "不是本地文件"},
        {"a web address", 0, "https://example.com/screen.png", "不是本地文件"},
        {"a file on another host", 0, "file://elsewhere/tmp/screen.png", "不是本地文件"},
        {"not a uri", 0, "/tmp/screen.png", "不是本地文件"},
        {"a missing file", 0, FileUri(dir_.file("missing.png")), "无法读取"},
        {"a folder", 0, FileUri(dir_.path()), "无法读取"},
        {"not a picture", 0, FileUri(text), "不是 PNG"},
        {"a cut-off picture", 0, FileUri(truncated), "不是 PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the previous answer before the read.
        Answer("answer", c.code, c.uri);
        const ScreenReadResult read = Read();
        EXPECT_FALSE(read.image);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        // Every bad answer must also name xdg-desktop-portal, whatever else it says.
        EXPECT_NE(read.error.find("xdg-desktop-portal"), std::string::npos) << read.error;
    }
}

TEST_F(PortalScreenshotTest, AnUnreadableFileIsNoPicture) {
    // Mode 0 does not stop root, so the file would still be readable.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string locked = dir_.file("locked.png");
    ASSERT_TRUE(ImgSavePng24(locked, RandomImage(64, 48, 10)));
    chmod(locked.c_str(), 0);
    Answer("answer", 0, FileUri(locked));
    const ScreenReadResult read = Read();
    EXPECT_FALSE(read.image);
    EXPECT_NE(read.error.find("无法读取"), std::string::npos) << read.error;
}

TEST_F(PortalScreenshotTest, APortalThatNeverAnswersIsGivenUpAfterTheWaitAndItsRequestClosed) {
    Answer("silent", 0, "");
    QElapsedTimer timer;
    timer.start();
    // With the fake in silent mode no Response ever comes, so only the 300 ms limit ends the read;
    // the 10 s bound only catches a read that ignores its limit.
    const ScreenReadResult read = PortalScreenshot(QDBusConnection::sessionBus(), 300ms).ReadWholeDesktop();
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_FALSE(read.image);
    EXPECT_NE(read.error.find("没有应答"), std::string::npos) << read.error;
    // The message must also say the desktop may be waiting for the user's answer.
    EXPECT_NE(read.error.find("等待你回答"), std::string::npos) << "the desktop may be asking: " << read.error;
    // The Close reaches the fake asynchronously.
    bool closed = false;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Each poll drains the recorded calls, so closed latches once a Close has been seen.
        for (const QJsonArray& call : TakeFakePortalCalls()) closed = closed || call[0].toString() == "Close";
        return closed;
    }));
}

// GNOME keeps a "Deny" and answers every later request with code 2 at once.
TEST_F(PortalScreenshotTest, ARefusalIsTheDesktopsDenialAndSaysHowToAllowItAgain) {
    // Response code 2 is what the desktop sends for a denial.
    Answer("answer", 2, "");
    const PortalScreenRead denied = PortalScreenshot(QDBusConnection::sessionBus(), 2s).ReadWholeDesktopOrRefusal();
    EXPECT_TRUE(denied.deniedByDesktop);
    EXPECT_FALSE(denied.result.image);
    for (const char* says :
         {"响应代码 2", "设置 → 应用 → Grabora → 截图",
          "org.freedesktop.impl.portal.PermissionStore DeletePermission sss screenshot screenshot \"\""}) {
        EXPECT_NE(denied.result.error.find(says), std::string::npos) << denied.result.error;
    }

    // Codes 0, 1 and 3 may fail the read, but none counts as a denial.
    for (const uint code : {0u, 1u, 3u}) {
        SCOPED_TRACE(code);
        Answer("answer", code, "");
        EXPECT_FALSE(PortalScreenshot(QDBusConnection::sessionBus(), 2s).ReadWholeDesktopOrRefusal().deniedByDesktop);
    }
}

TEST_F(PortalScreenshotTest, NoScreenshotPortalIsAMessage) {
    // In fail mode the fake's Screenshot call returns an error instead of a request.
    Answer("fail", 0, "");
    const ScreenReadResult read = Read();
    EXPECT_FALSE(read.image);
    EXPECT_NE(read.error.find("没有可用的截图桌面门户"), std::string::npos) << read.error;
}

TEST_F(PortalScreenshotTest, ChoosingAWindowAsksInteractivelyAndTakesAnySize) {
    const std::string window = dir_.file("window.png");
    // A 30 by 20 picture shows the interactive path accepts any size.
    const RgbImage picture = RandomImage(30, 20, 11);
    ASSERT_TRUE(ImgSavePng24(window, picture));
    Answer("answer", 0, FileUri(window));
    const ScreenReadResult read = PortalScreenshot(QDBusConnection::sessionBus(), 2s).ChooseInteractively();
    ASSERT_TRUE(read.image) << read.error;
    EXPECT_EQ(FirstDifference(*read.image, picture), "");
    const std::vector<QJsonArray> calls = TakeFakePortalCalls();
    ASSERT_FALSE(calls.empty());
    // The default of false makes a missing key fail, so the first call must ask interactively.
    EXPECT_TRUE(calls[0][2].toObject().value("interactive").toBool(false));
}

}  // namespace
