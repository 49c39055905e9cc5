// The hotkeys dialog (what it shows, what OK writes and in which order, Cancel) and the Capture
// menu labels the registration puts on the real main window. Offscreen there is no X server, so
// no combination can be grabbed; the labels show them all the same.

#include "ModalDriver.h"
#include "app/CHotKeysDlg.h"
#include "app/CMainFrame.h"
#include "document/CVistrelDoc.h"
#include "platform/QtProfileStore.h"
#include "settings/MemoryProfileStore.h"
#include "shell/CommandIds.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Each write is logged as "section/name=value" in call order and then passed on to the memory
// store, so later reads still see it. Seeding made by calling the base class directly, as the
// stored-values test does, is kept out of the log.
class RecordingStore : public MemoryProfileStore {
public:
    std::vector<std::string> writes;
    void WriteInt(const std::string& section, const std::string& name, int32_t value) override {
        writes.push_back(section + "/" + name + "=" + std::to_string(value));
        MemoryProfileStore::WriteInt(section, name, value);
    }
    void WriteString(const std::string& section, const std::string& name, const std::string& value) override {
        writes.push_back(section + "/" + name + "=" + value);
        MemoryProfileStore::WriteString(section, name, value);
    }
};

struct DialogControls {
    QList<QCheckBox*> boxes;  // per row Ctrl, Shift, Alt; then the four Windows boxes
    QList<QLineEdit*> keys;
};

// The tests index both lists in the order findChildren yields them. Row r's Ctrl, Shift and Alt
// are boxes[r*3] to boxes[r*3+2], its Windows box is boxes[12 + r], and its key is keys[r].
DialogControls ControlsOf(CHotKeysDlg& dialog) {
    return {dialog.findChildren<QCheckBox*>(), dialog.findChildren<QLineEdit*>()};
}

TEST(HotkeysDialog, ShowsItsOwnDefaultsAndOkWritesAllTwentyValuesRowByRow) {
    RecordingStore store;
    CHotKeysDlg dialog(store, nullptr);
    const DialogControls controls = ControlsOf(dialog);
    ASSERT_EQ(controls.boxes.size(), 16);
    ASSERT_EQ(controls.keys.size(), 4);
    const char* keys[] = {"R", "W", "S", "L"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(controls.boxes[row * 3]->isChecked()) << "Ctrl, row " << row;
        EXPECT_TRUE(controls.boxes[row * 3 + 1]->isChecked()) << "Shift, row " << row;
        EXPECT_FALSE(controls.boxes[row * 3 + 2]->isChecked()) << "Alt, row " << row;
        EXPECT_FALSE(controls.boxes[12 + row]->isChecked()) << "Windows, row " << row;
        EXPECT_EQ(controls.keys[row]->text().toStdString(), keys[row]);
    }
    // Index 2 is 0*3+2, the first row's Alt. Index 15 is 12+3, the last row's Windows. The inline
    // comments count rows from one.
    controls.boxes[2]->setChecked(true);   // Alt in row 1
    controls.boxes[15]->setChecked(true);  // Windows in row 4
    controls.keys[1]->setText("f5");
    dialog.accept();
    // Each row writes ALT, CTR, SHT and WIN, then CHAR, and rows go one to four: 16 flags and 4
    // keys make twenty. The key goes out as typed, "f5", not upper-cased.
    EXPECT_EQ(store.writes,
              (std::vector<std::string>{"HotKeys/ALT1=1",  "HotKeys/CTR1=1",   "HotKeys/SHT1=1",  "HotKeys/WIN1=0",
                                        "HotKeys/CHAR1=R", "HotKeys/ALT2=0",   "HotKeys/CTR2=1",  "HotKeys/SHT2=1",
                                        "HotKeys/WIN2=0",  "HotKeys/CHAR2=f5", "HotKeys/ALT3=0",  "HotKeys/CTR3=1",
                                        "HotKeys/SHT3=1",  "HotKeys/WIN3=0",   "HotKeys/CHAR3=S", "HotKeys/ALT4=0",
                                        "HotKeys/CTR4=1",  "HotKeys/SHT4=1",   "HotKeys/WIN4=1",  "HotKeys/CHAR4=L"}));
}

TEST(HotkeysDialog, ShowsStoredValuesAndCancelWritesNothing) {
    RecordingStore store;
    // Seeded through the base class, so only the dialog's own writes could reach the log.
    store.MemoryProfileStore::WriteInt("HotKeys", "ALT3", 1);
    store.MemoryProfileStore::WriteInt("HotKeys", "SHT3", 0);
    store.MemoryProfileStore::WriteString("HotKeys", "CHAR3", "PRINT SCREEN");
    CHotKeysDlg dialog(store, nullptr);
    const DialogControls controls = ControlsOf(dialog);
    // boxes[8] is 2*3+2 and boxes[7] is 2*3+1, the third row's Alt and Shift, matching the seeded
    // ALT3 and SHT3.
    EXPECT_TRUE(controls.boxes[8]->isChecked());
    EXPECT_FALSE(controls.boxes[7]->isChecked());
    EXPECT_EQ(controls.keys[2]->text().toStdString(), "PRINT SCREEN");
    dialog.reject();
    EXPECT_TRUE(store.writes.empty());
}

TEST(HotkeysDialog, ADesktopNoteSitsBelowTheRowsAndTheButtonsWithoutCoveringThem) {
    RecordingStore store;
    CHotKeysDlg dialog(store, nullptr);
    const QSize plain = dialog.size();
    // An empty note leaves the size as it was and creates no label.
    dialog.SetDesktopNote("");
    EXPECT_EQ(dialog.size(), plain);
    EXPECT_EQ(dialog.findChild<QLabel*>("desktopNote"), nullptr);

    dialog.SetDesktopNote("grabora --region\ngrabora --window\ngrabora --full\ngrabora --repeat");
    const QLabel* note = dialog.findChild<QLabel*>("desktopNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains("grabora --repeat"));
    // The dialog grows, and the note lies between the old height and the new bottom, so it covers
    // neither the rows nor the buttons.
    EXPECT_GT(dialog.height(), plain.height());
    EXPECT_GE(note->geometry().top(), plain.height());
    EXPECT_LE(note->geometry().bottom(), dialog.height());
}

TEST(CaptureMenuLabels, TheRealMainWindowShowsTheCombinationsAndFollowsTheDialog) {
    {
        // The block ends this store before the main window is built. The labels below show these
        // values, not the memory store handed to the document.
        QtProfileStore settings;
        settings.WriteString("HotKeys", "CHAR4", "f9");
        settings.WriteInt("HotKeys", "WIN4", 1);
    }
    TempDir folder;
    MemoryProfileStore store;
    CVistrelDoc document(store, folder.path());
    CMainFrame frame(document);
    // The fourth menu on the bar is Capture.
    QMenu* capture = frame.menuBar()->actions().at(3)->menu();
    ASSERT_TRUE(capture);
    // QTRY_COMPARE keeps processing events until the label appears. Rows with nothing stored show
    // Alt + Ctrl, not the dialog's Ctrl + Shift defaults.
    QTRY_COMPARE(capture->actions().at(0)->text(), QString::fromUtf8("选定区\tAlt + Ctrl + R"));
    const QList<QAction*> items = capture->actions();
    EXPECT_EQ(items.at(1)->text(), QString::fromUtf8("选定区域(使用放大镜)"));
    EXPECT_EQ(items.at(2)->text(), QString::fromUtf8("窗口\tAlt + Ctrl + W"));
    EXPECT_EQ(items.at(3)->text(), QString::fromUtf8("全屏幕\tAlt + Ctrl + S"));
    EXPECT_EQ(items.at(4)->text(), QString::fromUtf8("重复上次捕捉\tAlt + Ctrl + Windows + f9"));
    EXPECT_EQ(items.at(4)->data().toInt(), 32777);

    // The hotkeys dialog confirmed unchanged stores its own defaults; the labels follow at once.
    ModalDriver<CHotKeysDlg> confirm([](CHotKeysDlg& dialog) { dialog.accept(); });
    // The driver accepts the dialog as soon as it is shown, and routing the command returns only
    // after that.
    ASSERT_TRUE(frame.RouteCommand(CommandId::Hotkeys));
    EXPECT_TRUE(confirm.shown);
    // No waiting is needed here. Row 4 keeps Windows and f9 because the dialog writes back the
    // stored values it showed, while the other flags become the dialog's defaults.
    EXPECT_EQ(items.at(0)->text(), QString::fromUtf8("选定区\tCtrl + Shift + R"));
    EXPECT_EQ(items.at(4)->text(), QString::fromUtf8("重复上次捕捉\tCtrl + Shift + Windows + f9"));
}

}  // namespace
