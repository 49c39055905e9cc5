// The write queue and auto-save through it: files written in the order handed over, outcomes told
// on the posting (GUI) thread in that order, another write of a file still queued waits for it,
// the end waits for every write, and auto-save's names, counter and failure messages as when it
// writes at once. A named pipe holds a write: its writer waits in open until the test reads it.

#include "document/DocumentFiles.h"
#include "document/PictureWriteQueue.h"

#include "codec/ImgKit.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

constexpr std::chrono::minutes kNoEnd{2};  // a wait that ends only by its condition

RgbImage Picture(uint32_t seed) {
    return FlatAreasImage(64, 48, seed);
}

PreparedPicture Prepared(const RgbImage& picture) {
    return std::get<PreparedPicture>(PreparePicture(picture, ExportFormat::Bmp24, 90));
}

std::string DifferenceFromFile(const std::string& path, const RgbImage& expected) {
    const std::optional<RgbImage> file = ImgLoadBmp(path);
    return file ? FirstDifference(*file, expected) : "no picture in " + path;
}

class HeldFile {
public:
    explicit HeldFile(std::string path) : path_(std::move(path)) { EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0); }
    // Everything the writer writes, once it has closed the file.
    std::vector<uint8_t> Release() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

TEST(PictureWriteQueue, WritesInTurnAndTellsEachOutcomeOnThePostingThreadInOrder) {
    TempDir dir;
    HeldTasks gui;
    PictureWriteQueue queue(gui);
    std::vector<std::string> told;
    const std::vector<std::pair<std::string, uint32_t>> writes = {
        {"a.bmp", 1}, {"b.bmp", 2}, {"a.bmp", 3}, {"missing/c.bmp", 4}};
    for (const auto& [name, seed] : writes) {
        queue.Write(dir.file(name), Prepared(Picture(seed)), [&told, name = name](const PictureWriteResult& result) {
            told.push_back(name +
                           (result.written ? " written" : " failed, errno " + std::to_string(result.systemError)));
        });
    }
    ASSERT_TRUE(queue.WaitForAll(kNoEnd));
    EXPECT_TRUE(told.empty()) << "outcomes are told on the GUI thread only";
    gui.RunFirst(writes.size());
    EXPECT_EQ(told, (std::vector<std::string>{"a.bmp written", "b.bmp written", "a.bmp written",
                                              "missing/c.bmp failed, errno " + std::to_string(ENOENT)}));
    EXPECT_EQ(DifferenceFromFile(dir.file("a.bmp"), Picture(3)), "") << "the later write of a file comes last";
    EXPECT_EQ(DifferenceFromFile(dir.file("b.bmp"), Picture(2)), "");
}

TEST(PictureWriteQueue, AWriteOfAQueuedFileWaitsForItAndEveryWriteWaitsItsTurn) {
    TempDir dir;
    HeldTasks gui;
    PictureWriteQueue queue(gui);
    const HeldFile held(dir.file("held.bmp"));
    const RgbImage first = Picture(1);
    queue.Write(held.path(), Prepared(first), [](const PictureWriteResult&) {});
    queue.Write(dir.file("next.bmp"), Prepared(Picture(2)), [](const PictureWriteResult&) {});

    std::atomic<bool> waited{false};
    std::thread other([&] {
        queue.WaitForFile(held.path());
        waited = true;
    });
    EXPECT_FALSE(queue.WaitForAll(std::chrono::milliseconds(20))) << "the pipe holds the first write";
    EXPECT_FALSE(waited);
    EXPECT_FALSE(std::filesystem::exists(dir.file("next.bmp"))) << "written after the held one";

    const std::vector<uint8_t> bytes = held.Release();
    other.join();
    EXPECT_TRUE(waited);
    const std::string copy = dir.file("held-copy.bmp");
    WriteBytes(copy, bytes);
    EXPECT_EQ(DifferenceFromFile(copy, first), "");
    EXPECT_TRUE(queue.WaitForAll(kNoEnd));
    EXPECT_EQ(DifferenceFromFile(dir.file("next.bmp"), Picture(2)), "");
}

// The program ends through the queue's end: every file handed over is written, and nothing is
// told any more to a GUI that is going away.
TEST(PictureWriteQueue, ItsEndWritesEveryFileHandedOverAndTellsNothing) {
    TempDir dir;
    HeldTasks gui;
    int told = 0;
    {
        PictureWriteQueue queue(gui);
        for (uint32_t seed : {1, 2, 3})
            queue.Write(dir.file("f" + std::to_string(seed) + ".bmp"), Prepared(Picture(seed)),
                        [&told](const PictureWriteResult&) { ++told; });
    }
    for (uint32_t seed : {1, 2, 3})
        EXPECT_EQ(DifferenceFromFile(dir.file("f" + std::to_string(seed) + ".bmp"), Picture(seed)), "") << seed;
    gui.RunFirst(3);
    EXPECT_EQ(told, 0);
}

class QueuedAutoSaveTest : public testing::Test {
protected:
    QueuedAutoSaveTest() : queue(gui), document(store, dir.path(), Ports()) {
        document.SetRawImage(&picture);
        document.Process(nullptr);
    }
    DocumentPorts Ports() {
        DocumentPorts ports;
        ports.messages = &messages;
        ports.writeQueue = &queue;
        return ports;
    }
    // The file the save reports once the GUI thread has heard how its write ended.
    std::optional<std::string> Reported(PendingSave save) {
        std::optional<std::string> reported = "nothing yet";
        save.Then([&](const std::optional<std::string>& written) { reported = written; });
        return reported;
    }

    TempDir dir;
    HeldTasks gui;
    PictureWriteQueue queue;
    MemoryProfileStore store;
    RecordingMessages messages;
    const RgbImage picture = Picture(5);
    CVistrelDoc document;
};

// The names and the counter move on at once, as when the file is written at once; the failure is
// told, with the same words, once the GUI thread hears of it, and the save then reports no file.
TEST_F(QueuedAutoSaveTest, NamesMoveOnAtOnceAndTheOutcomeComesWithTheWrite) {
    WriteBytes(dir.file("snap2.bmp"), {'o', 'l', 'd'});
    document.Filename = dir.file("snap1.bmp");
    std::vector<std::optional<std::string>> reported;
    for (int capture = 0; capture < 2; ++capture) {
        AutoSaveInTurn(document).Then([&](const std::optional<std::string>& written) { reported.push_back(written); });
    }
    EXPECT_EQ(document.Filename, dir.file("snap4.bmp")) << "someone else's snap2 is passed by";
    document.Filename = dir.file("missing/snap7.bmp");
    AutoSaveInTurn(document).Then([&](const std::optional<std::string>& written) { reported.push_back(written); });
    EXPECT_EQ(document.Filename, dir.file("missing/snap8.bmp"));
    EXPECT_TRUE(reported.empty());

    gui.RunFirst(3);
    EXPECT_EQ(reported,
              (std::vector<std::optional<std::string>>{dir.file("snap1.bmp"), dir.file("snap3.bmp"), std::nullopt}));
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{dir.file("missing/snap7.bmp") + ": 出错于保存文件 (No such file or directory)"});
    EXPECT_EQ(DifferenceFromFile(dir.file("snap3.bmp"), picture), "");
    EXPECT_EQ(ReadBytes(dir.file("snap2.bmp")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(QueuedAutoSaveTest, WithNothingToWriteTheSaveHasEndedAtOnce) {
    document.Filename = dir.file("shot5.tif");
    EXPECT_EQ(Reported(AutoSaveInTurn(document)), std::nullopt);
    EXPECT_EQ(document.Filename, dir.file("shot6.tif"));
    EXPECT_EQ(gui.Posted(), 0u);
}

// Save As and drag-out write at once, but only after the queue's write of the same file: the
// file ends up theirs, never the queue's written over it or into it.
TEST_F(QueuedAutoSaveTest, AnExportOfAFileStillQueuedWritesAfterTheQueue) {
    const HeldFile held(dir.file("held.bmp"));
    queue.Write(held.path(), Prepared(picture), [](const PictureWriteResult&) {});
    document.Filename = dir.file("shot1.bmp");
    AutoSaveInTurn(document);
    std::thread exporting([&] { EXPECT_TRUE(ExportPicture(document, dir.file("shot1.bmp"), ExportFormat::Gif)); });
    EXPECT_FALSE(queue.WaitForAll(std::chrono::milliseconds(20)));
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot1.bmp")));
    held.Release();
    exporting.join();
    const std::vector<uint8_t> file = ReadBytes(dir.file("shot1.bmp"));
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF87a");
}
