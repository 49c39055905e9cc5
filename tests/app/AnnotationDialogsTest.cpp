// The stamp picker, the caption dialog, the character map and the view's stamp placement,
// offscreen.
#include "annotate/StampFiles.h"
#include "app/AnnotationCommands.h"
#include "app/CCaptionDlg.h"
#include "app/CCharMapDlg.h"
#include "app/CFontPreviewCombo.h"
#include "app/CStampListBox.h"
#include "app/CStampPickerDlg.h"
#include "codec/ImgKit.h"
#include "document/CVistrelDoc.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace {

RgbImage Filled(int32_t width, int32_t height, uint8_t value) {
    RgbImage image = MakeRgbImage(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), value);
    return image;
}

// A program folder with three stamps: black 3 x 3 squares shown fully.
class StampFolderFixture : public testing::Test {
protected:
    StampFolderFixture() {
        std::filesystem::create_directories(StampFolder(program.path()));
        for (const char* name : {"ring", "arrow", "check"}) {
            const std::string base = StampFolder(program.path()) + "/" + name;
            ImgSaveBmp24(base + ".bmp", Filled(3, 3, 0));
            ImgSaveBmp24(base + ".bmm", Filled(3, 3, 0));
        }
    }
    TempDir program;
    MemoryProfileStore store;
};

using StampPickerTest = StampFolderFixture;

TEST_F(StampPickerTest, ListsTheStampsSortedAndSelectsTheStoredPosition) {
    store.WriteInt("Accent", "select", 1);
    CStampPickerDlg picker(store, program.path());
    ASSERT_EQ(picker.List()->count(), 3);
    EXPECT_EQ(picker.List()->EntryAt(0).toStdString(), StampFolder(program.path()) + "/arrow.bmp");
    EXPECT_EQ(picker.List()->currentRow(), 1);
    EXPECT_EQ(picker.List()->visualItemRect(picker.List()->item(0)).height(), kStampItemHeight);
    EXPECT_EQ(picker.List()->width(), kStampListWidth);

    picker.List()->setCurrentRow(2);
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.ChosenStamp, StampFolder(program.path()) + "/ring.bmp");
    EXPECT_EQ(store.StoredInt("Accent", "select"), 2);
}

TEST_F(StampPickerTest, AStoredPositionBeyondTheListSelectsNothing) {
    store.WriteInt("Accent", "select", 7);
    CStampPickerDlg picker(store, program.path());
    EXPECT_EQ(picker.List()->currentRow(), -1);
    TempDir empty;
    CStampPickerDlg withoutFolder(store, empty.path());
    EXPECT_EQ(withoutFolder.List()->count(), 0);
}

TEST_F(StampPickerTest, AnArmedStampIsPlacedCentredOnTheClickOnceAndRecorded) {
    RecordingMessages messages;
    CVistrelDoc document(store, program.path(), {&messages});
    document.ReplaceRawImage(Filled(20, 10, 255));
    document.Process(nullptr);
    QWidget view;
    AnnotationCommands commands(document, &view, &view);
    EXPECT_FALSE(commands.PlaceArmedStamp(QPoint(5, 5)));

    const std::string entry = StampFolder(program.path()) + "/ring.bmp";
    commands.ArmStamp(entry);
    EXPECT_EQ(view.cursor().hotSpot(), QPoint(6, 0));
    EXPECT_TRUE(commands.PlaceArmedStamp(QPoint(5, 5)));
    EXPECT_FALSE(commands.StampArmed());
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(document.Stamps().size(), 1u);
    EXPECT_EQ(document.Stamps()[0].path, entry);
    const RgbImage* picture = document.ProcessedImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->row(4)[4 * 3], 0);
    EXPECT_EQ(picture->row(6)[6 * 3], 0);
    EXPECT_EQ(picture->row(7)[7 * 3], 255);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(CaptionDialog, SizeChecksKeepTheDialogOpenWithTheirMessages) {
    RecordingMessages messages;
    CCaptionDlg dialog(&messages);
    dialog.Size = 11;
    dialog.Font.faceName = "DejaVu Sans";
    dialog.InitDialog();
    EXPECT_EQ(dialog.SizeEdit->text(), "11");
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_GE(dialog.FontList->currentIndex(), 0);
    EXPECT_TRUE(dialog.FontList->currentText().startsWith("DejaVu Sans"));

    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"abc", kNotANumberText}, {"4000", kSizeTooLargeText}, {"1e300", kSizeTooLargeText},
                   {"0.5", kSizeTooSmallText}, {"nan", kNotANumberText}};
    for (const auto& c : refused) {
        messages.shown.clear();
        dialog.SizeEdit->setText(c.typed);
        dialog.accept();
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.typed;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed;
    }
    messages.shown.clear();
    dialog.SizeEdit->setText("24.5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Size, 24.5);
    EXPECT_EQ(dialog.Font.faceName, dialog.FontList->currentText().toStdString());
}

TEST(CaptionDialog, AMissingFontSelectsTheFirstAndSaysSo) {
    RecordingMessages messages;
    CCaptionDlg dialog(&messages);
    dialog.Size = 11;
    dialog.Font.faceName = "No Such Face";
    dialog.InitDialog();
    EXPECT_EQ(messages.shown, std::vector<std::string>{MissingFontText("No Such Face")});
    EXPECT_EQ(dialog.FontList->currentIndex(), 0);
}

TEST(FontPreviewCombo, ListsScalableFamiliesSortedWithFortyPixelItems) {
    CFontPreviewCombo combo;
    combo.Fill();
    ASSERT_GT(combo.count(), 0);
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_TRUE(QFontDatabase::isScalable(combo.itemText(i))) << combo.itemText(i).toStdString();
        if (i > 0) {
            EXPECT_LE(QString::compare(combo.itemText(i - 1), combo.itemText(i), Qt::CaseInsensitive), 0);
        }
    }
    LogicalFont record;
    combo.setCurrentIndex(-1);
    EXPECT_EQ(combo.SelectedFont(record), -1);
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.SelectedFont(record), 0);
    EXPECT_EQ(record.faceName, combo.itemText(0).toStdString());
}

TEST(CharMap, ClicksPickTheCodeUnderThemAndNothingBelowTheLastRow) {
    const struct {
        int x, y, code;
    } cases[] = {{0, 0, 32}, {25, 25, 32}, {26, 0, 33}, {0, 26, 55}, {22 * 26 + 3, 9 * 26 + 3, -1},
                 {5 * 26, 9 * 26, 244}, {11 * 26, 9 * 26, 250}, {17 * 26, 9 * 26, -1}, {0, 10 * 26, -1}};
    for (const auto& c : cases) EXPECT_EQ(CharMapCodeAt(c.x, c.y), c.code) << c.x << "," << c.y;
    EXPECT_EQ(CharMapCharacter(0x80), QChar(0x20AC));
    EXPECT_EQ(CharMapCharacter(0xE9), QChar(0xE9));

    LogicalFont font;
    font.faceName = "DejaVu Sans";
    CCharMapDlg dialog(font);
    const QPoint grid = dialog.GridBox()->geometry().topLeft();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, grid + QPoint(26 * 2 + 5, 26 * 1 + 5));
    EXPECT_EQ(dialog.SelectedCode, 32 + 23 + 2);
    EXPECT_EQ(dialog.ResultText, QString("9"));
}

}  // namespace
