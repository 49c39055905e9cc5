/*
 * Tests the export, open and auto-save-name file dialogs using FileDialogDriver. The driver waits
 * for the active modal QFileDialog, records its title, starting folder and filter labels, then
 * runs an action on it. Remembered paths live in a profile store: ViewTestDocument's own store or
 * a MemoryProfileStore. The tests check the starting folder, what is remembered on OK, cancel or
 * failure, and the leading bytes of the files written. TemporaryHome points HOME at a scratch
 * folder, and HangWatch ends the process if a dialog blocks.
 */
#include "FileDialogDriver.h"
#include "ViewTestDocument.h"
#include "app/AutoSaveNameDialog.h"
#include "app/ExportDialog.h"
#include "app/FileDialogs.h"
#include "app/OpenDialog.h"
#include "settings/RecentFileList.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Reads the whole file and keeps at most count bytes, so a shorter file is returned as it is; used
// to compare magic bytes.
std::vector<uint8_t> Head(const std::string& path, size_t count) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    bytes.resize(std::min(bytes.size(), count));
    return bytes;
}

TEST(FileDialogs, ListsBecomeQtFiltersShownByTheirLabels) {
    // The list is label|patterns pairs ended by "||". A label keeps its trailing space, which
    // gives the double space, and semicolons between patterns become spaces.
    EXPECT_EQ(NameFiltersFromList("A |*.a|B files|*.B;*.C||"), (QStringList{"A  (*.a)", "B files (*.B *.C)"}));
    EXPECT_EQ(FolderOfRememberedPath(""), "");
    TempDir dir;
    EXPECT_EQ(FolderOfRememberedPath(Q(dir.path())), Q(dir.path()));
    // An existing folder is returned as itself, a missing file gives its folder, and an empty path
    // gives an empty string.
    EXPECT_EQ(FolderOfRememberedPath(Q(dir.file("gone.png"))), Q(dir.path()));
}

// HOME points at a fresh folder for as long as it lives; the Pictures folder is made on request.
class TemporaryHome {
public:
    // The old HOME is saved before it is replaced, and the destructor puts it back.
    TemporaryHome() : previous_(qgetenv("HOME")) { qputenv("HOME", QByteArray::fromStdString(home_.path())); }
    ~TemporaryHome() { qputenv("HOME", previous_); }
    std::string path() const { return home_.path(); }
    std::string MakePictures() const {
        std::filesystem::create_directory(home_.file("Pictures"));
        return home_.file("Pictures");
    }

private:
    TempDir home_;
    QByteArray previous_;
};

// Ends the whole test program when a dialog holds the event loop longer than any listing may
// take: a hang must fail, not stall the run.
class HangWatch {
public:
    // The watcher thread waits up to 30 seconds for finished_. On timeout it prints and calls
    // _Exit, which ends the process without unwinding, since the main thread is stuck in the
    // dialog.
    explicit HangWatch(const char* what)
        : thread_([this, what] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate handles spurious wakeups, and a notify that comes before the wait
              // starts.
              if (!done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; })) {
                  std::fprintf(stderr, "%s: the file dialog hung\n", what);
                  std::_Exit(1);
              }
          }) {}
    ~HangWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The flag is set under the lock before notifying, so the watcher cannot miss it; join
            // then waits for the thread to finish.
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // thread_ is declared last so the mutex, condition variable and flag are built before the
    // thread starts using them.
    std::thread thread_;
};

TEST(FileDialogs, StartInARealFolderElseInPicturesElseAtHome) {
    TemporaryHome home;
    TempDir dir;
    std::filesystem::create_directory(dir.file("shots"));
    std::filesystem::create_directory_symlink(dir.file("nowhere"), dir.file("dangling"));
    // These paths are a missing-target symlink, a FIFO, a link into /proc, and a name that does
    // not exist. Each one must fall back.
    mkfifo(dir.file("pipe").c_str(), 0600);
    std::filesystem::create_directory_symlink("/proc/self", dir.file("into-proc"));
    EXPECT_EQ(SafeStartingFolder(Q(dir.file("shots"))), Q(dir.file("shots")));
    const char* refused[] = {"/proc", "/proc/self/fd", "/sys", "/dev", "/dev/shm"};
    // Without a Pictures folder, the kernel's pseudo-filesystems fall back to HOME.
    for (const char* folder : refused) EXPECT_EQ(SafeStartingFolder(folder), Q(home.path())) << folder;
    for (const char* name : {"dangling", "pipe", "into-proc", "gone"})
        EXPECT_EQ(SafeStartingFolder(Q(dir.file(name))), Q(home.path())) << name;
    const std::string pictures = home.MakePictures();
    // Once Pictures exists, it becomes the fallback instead of HOME.
    EXPECT_EQ(SafeStartingFolder("/proc"), Q(pictures));
    // A remembered file that is a FIFO or a dangling link starts in the folder holding it.
    EXPECT_EQ(SafeStartingFolder(FolderOfRememberedPath(Q(dir.file("pipe")))), Q(dir.path()));
    // The parent here is a link to a missing folder, so even the remembered file's folder is
    // refused.
    EXPECT_EQ(SafeStartingFolder(FolderOfRememberedPath(Q(dir.file("dangling/x.png")))), Q(pictures));
    if (geteuid() != 0) {  // permissions do not hold the superuser back
        std::filesystem::create_directory(dir.file("closed"));
        // A folder with mode 0 cannot be listed and must be refused. The check runs only without
        // root, and the mode is restored so TempDir can remove it.
        chmod(dir.file("closed").c_str(), 0);
        EXPECT_EQ(SafeStartingFolder(Q(dir.file("closed"))), Q(pictures));
        chmod(dir.file("closed").c_str(), 0700);
    }
}

TEST(ExportDialog, AFailedExportIsNotRememberedAndTheNextDialogStartsInPictures) {
    TemporaryHome home;
    const std::string pictures = home.MakePictures();
    TempDir dir;
    ViewTestDocument doc(dir.path());
    doc.Show(RandomImage(4, 4, 5));
    doc.store.WriteString("Export", "Path", "/proc/earlier.png");
    {
        FileDialogDriver driver(ChooseFile(2, "/proc/test.png"));
        ExportImage(doc.document, doc.store, nullptr);
        // The remembered /proc path is refused, so the dialog opens in Pictures.
        EXPECT_EQ(driver.directory, Q(pictures));
    }
    // The file, a verb that speaks of saving, and the system's reason.
    EXPECT_EQ(doc.messages.texts,
              std::vector<std::string>{"/proc/test.png: 出错于保存文件 (No such file or directory)"});
    // A failed save keeps the earlier remembered path and adds nothing to the recent files.
    EXPECT_EQ(doc.store.GetString("Export", "Path", ""), "/proc/earlier.png");
    EXPECT_TRUE(ReadRecentFiles(doc.store).empty()) << "a file not written is no recent file";
    FileDialogDriver driver(Cancel);
    ExportImage(doc.document, doc.store, nullptr);
    EXPECT_TRUE(driver.shown);
    EXPECT_EQ(driver.directory, Q(pictures));
}

TEST(FileDialogs, AFolderOfFifosAndKernelFilesNeverHoldsTheDialog) {
    // Reading any of these blocks until someone writes to the pipe or the kernel logs a line.
    TempDir dir;
    // The FIFOs carry image extensions, so the filters being tested list them.
    for (const char* name : {"pipe", "pipe.png", "pipe.jpg"}) mkfifo(dir.file(name).c_str(), 0600);
    WriteBytes(dir.file("real.png"), {0x89, 'P', 'N', 'G'});
    std::filesystem::create_symlink(dir.file("pipe"), dir.file("link"));
    TempDir home;
    ViewTestDocument doc(home.path());
    doc.Show(RandomImage(4, 4, 5));
    doc.store.WriteString("Export", "Path", dir.file("pipe"));
    HangWatch watch("export dialog beside FIFOs");
    // For entries 1, 2 and 7, the dialog is moved to /proc after 300 ms and rejected after 900 ms.
    // HangWatch ends the run if any of this takes over 30 seconds.
    for (int entry : {1, 2, 7}) {
        // Every kind of file is shown in turn, and the user walks into /proc and back.
        FileDialogDriver driver([entry](QFileDialog& dialog) {
            dialog.selectNameFilter(dialog.nameFilters().at(entry - 1));
            QTimer::singleShot(300, &dialog, [&dialog] { dialog.setDirectory("/proc"); });
            QTimer::singleShot(900, &dialog, [&dialog] { dialog.reject(); });
        });
        ExportImage(doc.document, doc.store, nullptr);
        EXPECT_TRUE(driver.shown);
        // Each export dialog starts in the folder that holds the remembered pipe.
        EXPECT_EQ(driver.directory, Q(dir.path()));
    }
    MemoryProfileStore store;
    store.WriteString("Import", "Path", dir.file("pipe.png"));
    FileDialogDriver driver([](QFileDialog& dialog) {
        dialog.selectNameFilter(dialog.nameFilters().last());  // all files
        QTimer::singleShot(600, &dialog, [&dialog] { dialog.reject(); });
    });
    EXPECT_EQ(ChooseImageToOpen(store, nullptr), "");
    EXPECT_EQ(driver.directory, Q(dir.path()));
}

TEST(ExportDialog, ShowsNoDialogWithoutAPicture) {
    TempDir dir;
    ViewTestDocument doc(dir.path());
    FileDialogDriver driver(Cancel);
    ExportImage(doc.document, doc.store, nullptr);
    EXPECT_FALSE(driver.shown);
}

TEST(ExportDialog, TheEntryChosenDecidesTheFormatAndThePathIsRememberedAlsoAsARecentFile) {
    struct Case {
        int entry;
        const char* name;
        std::vector<uint8_t> head;
    };
    // The chosen entry decides the format, checked by magic bytes. Entry 7 writes a GIF even into
    // a file named .png.
    const Case cases[] = {
        {1, "a.jpg", {0xFF, 0xD8, 0xFF}},
        {2, "b.png", {0x89, 'P', 'N', 'G'}},
        {4, "c.bmp", {'B', 'M'}},
        {7, "d.png", {'G', 'I', 'F', '8'}},  // a GIF under the name typed
    };
    TempDir dir;
    ViewTestDocument doc(dir.path());
    doc.Show(RandomImage(16, 8, 5));
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        FileDialogDriver driver(ChooseFile(c.entry, Q(path)));
        ExportImage(doc.document, doc.store, nullptr);
        ASSERT_TRUE(driver.shown);
        EXPECT_EQ(Head(path, c.head.size()), c.head) << c.name;
        EXPECT_EQ(doc.store.GetString("Export", "Path", ""), path);
        EXPECT_EQ(ReadRecentFiles(doc.store).front(), path);
    }
    // 4-bit BMP: 16 palette entries put the pixels at 118.
    const std::string bmp4 = dir.file("e.bmp");
    FileDialogDriver driver(ChooseFile(6, Q(bmp4)));
    ExportImage(doc.document, doc.store, nullptr);
    const std::vector<uint8_t> bytes = ReadBytes(bmp4);
    ASSERT_GE(bytes.size(), 30u);
    // Byte 10 is the BMP pixel offset: 14 header bytes + 40 info bytes + 16 × 4 palette bytes =
    // 118. Byte 28 is bits per pixel.
    EXPECT_EQ(bytes[10], 118);
    EXPECT_EQ(bytes[28], 4);
    // None of these exports may produce a message.
    EXPECT_TRUE(doc.messages.texts.empty());
}

TEST(ExportDialog, OffersTheSevenEntriesByTheirLabelsInTheLastExportsFolder) {
    TempDir dir;
    ViewTestDocument doc(dir.path());
    doc.Show(RandomImage(4, 4, 5));
    doc.store.WriteString("Export", "Path", dir.file("earlier.jpg"));
    FileDialogDriver driver(Cancel);
    ExportImage(doc.document, doc.store, nullptr);
    EXPECT_EQ(driver.title, QString::fromUtf8("将文件导出为"));
    EXPECT_EQ(driver.directory, Q(dir.path()));
    // There are seven entries, and entry 7's label has no pattern in brackets.
    EXPECT_EQ(driver.visibleFilters,
              QString::fromUtf8("JPG 文件 (*.jpg)|24 位 PNG 文件 (*.png)|8 位 PNG 文件 (*.png)|24 位 BMP (*.bmp)|"
                                "8 位 BMP (*.bmp)|4 位 BMP (*.bmp)|非 LZW gif")
                  .split('|'));
    EXPECT_EQ(doc.store.GetString("Export", "Path", ""), dir.file("earlier.jpg"));  // cancel keeps it
}

TEST(OpenDialog, ReturnsTheChosenFileAndRemembersIt) {
    TempDir dir;
    const std::string picture = dir.file("in.PNG");
    WriteBytes(picture, {1, 2, 3});
    MemoryProfileStore store;
    {
        FileDialogDriver driver(ChooseFile(1, Q(picture)));
        EXPECT_EQ(ChooseImageToOpen(store, nullptr), picture);
        EXPECT_EQ(driver.title, QString::fromUtf8("载入图像"));
        EXPECT_EQ(driver.visibleFilters.first(), QString::fromUtf8("图像文件"));
        EXPECT_EQ(driver.visibleFilters.last(), QString::fromUtf8("所有文件 (*.*)"));
        // The open dialog has eight filters, from image files first to all files last.
        EXPECT_EQ(driver.visibleFilters.size(), 8);
    }
    EXPECT_EQ(store.GetString("Import", "Path", ""), picture);

    FileDialogDriver driver(Cancel);
    EXPECT_EQ(ChooseImageToOpen(store, nullptr), "");
    EXPECT_EQ(driver.directory, Q(dir.path()));
    EXPECT_EQ(store.GetString("Import", "Path", ""), picture);
}

TEST(AutoSaveNameDialog, ChosenNameBecomesTheNextAutoSaveName) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // A name without an extension is stored with .bmp after the current name snap3.bmp, and an
    // upper-case extension is lowered.
    const Case cases[] = {{"shot", "shot.bmp"}, {"Shot.PNG", "Shot.png"}, {"grab7.jpg", "grab7.jpg"}};
    TempDir dir;
    std::filesystem::create_directory(dir.file("shots"));
    ViewTestDocument doc(dir.path());
    for (const Case& c : cases) {
        doc.document.Filename = dir.file("snap3.bmp");
        FileDialogDriver driver(ChooseFile(1, Q(dir.file("shots/") + c.typed)));
        EXPECT_TRUE(ChooseAutoSaveName(doc.document, nullptr));
        EXPECT_EQ(driver.title, QString::fromUtf8("将文件按递增顺序保存为 "));
        // The dialog starts in the folder of the current Filename, not in the shots folder chosen
        // last time.
        EXPECT_EQ(driver.directory, Q(dir.path()));
        EXPECT_EQ(doc.document.Filename, dir.file("shots/") + c.stored);
    }
    FileDialogDriver driver(Cancel);
    EXPECT_FALSE(ChooseAutoSaveName(doc.document, nullptr));
    // Cancel returns false and keeps the last name chosen.
    EXPECT_EQ(doc.document.Filename, dir.file("shots/grab7.jpg"));
    EXPECT_EQ(driver.visibleFilters,
              QString::fromUtf8("JPG 文件 (*.jpg)|PNG 文件 (*.png)|BMP (*.bmp)|非 LZW gif").split('|'));
}

}  // namespace
