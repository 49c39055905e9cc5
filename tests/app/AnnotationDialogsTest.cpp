// The stamp picker, the caption dialog, the character map and the view's stamp placement,
// offscreen.
#include "annotate/StampFiles.h"
#include "app/AnnotationCommands.h"
#include "app/CCaptionDlg.h"
#include "app/CCharMapDlg.h"
#include "app/CFontPreviewCombo.h"
#include "app/CStampListBox.h"
#include "app/CStampPickerDlg.h"
#include "app/FontFamilies.h"
#include "codec/ImgKit.h"
#include "document/CVistrelDoc.h"
#include "settings/MemoryProfileStore.h"
#include "support/RecordingPorts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>

#include <filesystem>

namespace {

// Every channel gets the same value: 0 is black, 255 white.
RgbImage Filled(int32_t width, int32_t height, uint8_t value) {
    RgbImage image = MakeRgbImage(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), value);
    return image;
}

// A program folder with three stamps: black 3 x 3 squares shown fully.
class StampFolderFixture : public testing::Test {
protected:
    // A .bmm that is all 0 covers every pixel, so each stamp paints a black square. With no .bmc
    // present, the .bmp is the picture.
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

// Sorted, the entries are arrow, check and ring, so the stored position 1 selects check.
TEST_F(StampPickerTest, ListsTheStampsSortedAndSelectsTheStoredPosition) {
    store.WriteInt("Accent", "select", 1);
    CStampPickerDlg picker(store, program.path());
    ASSERT_EQ(picker.List()->count(), 3);
    EXPECT_EQ(picker.List()->EntryAt(0).toStdString(), StampFolder(program.path()) + "/arrow.bmp");
    EXPECT_EQ(picker.List()->currentRow(), 1);
    EXPECT_EQ(picker.List()->visualItemRect(picker.List()->item(0)).height(), kStampItemHeight);
    EXPECT_EQ(picker.List()->width(), kStampListWidth);

    picker.List()->setCurrentRow(2);
    // Accepting takes the current row, ring, and stores its position 2 under Accent/select.
    picker.accept();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.ChosenStamp, StampFolder(program.path()) + "/ring.bmp");
    EXPECT_EQ(store.StoredInt("Accent", "select"), 2);
}

// Position 7 is past the three entries, so no row is selected rather than clamping to the last.
TEST_F(StampPickerTest, AStoredPositionBeyondTheListSelectsNothing) {
    store.WriteInt("Accent", "select", 7);
    CStampPickerDlg picker(store, program.path());
    EXPECT_EQ(picker.List()->currentRow(), -1);
    // A program folder without an Accents folder lists nothing.
    TempDir empty;
    CStampPickerDlg withoutFolder(store, empty.path());
    EXPECT_EQ(withoutFolder.List()->count(), 0);
}

TEST_F(StampPickerTest, WithoutStampsItSaysWhereTheyComeFromAndOpensTheFolder) {
    TempDir bare;
    const std::string folder = StampFolder(bare.path());
    // First pass: the folder does not exist. The click in that pass creates it, so the second pass
    // sees an existing, empty folder and the other note.
    for (bool made : {false, true}) {
        CStampPickerDlg picker(store, bare.path());
        picker.show();
        std::vector<QUrl> shown;
        // Replacing ShowFolder records the URL instead of opening a file manager.
        picker.ShowFolder = [&shown](const QUrl& url) {
            shown.push_back(url);
            return true;
        };
        EXPECT_FALSE(picker.List()->isVisible());
        ASSERT_TRUE(picker.EmptyFolderNote()->isVisible());
        QString note = picker.EmptyFolderNote()->text();
        // U+200B characters are stripped so the folder path can be matched whole.
        note.remove(QChar(0x200B));
        EXPECT_TRUE(note.contains(QString::fromStdString(folder))) << note.toStdString();
        EXPECT_TRUE(
            note.contains(made ? QString::fromUtf8("这个文件夹里没有图案。") : QString::fromUtf8("这个文件夹不存在。")))
            << note.toStdString();
        // The click must create the folder and ask to show it exactly once.
        QTest::mouseClick(picker.OpenFolderButton(), Qt::LeftButton);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(shown, std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(folder))});
    }
    CStampPickerDlg withStamps(store, program.path());
    withStamps.show();
    EXPECT_TRUE(withStamps.List()->isVisible());
    EXPECT_FALSE(withStamps.EmptyFolderNote()->isVisible());
    EXPECT_FALSE(withStamps.OpenFolderButton()->isVisible());
}

TEST_F(StampPickerTest, AnArmedStampIsPlacedCentredOnTheClickOnceAndRecorded) {
    RecordingMessages messages;
    CVistrelDoc document(store, program.path(), {&messages});
    document.ReplaceRawImage(Filled(20, 10, 255));
    document.Process(nullptr);
    QWidget view;
    AnnotationCommands commands(document, &view, &view);
    // Without an armed stamp, placing does nothing and returns false.
    EXPECT_FALSE(commands.PlaceArmedStamp(QPoint(5, 5)));

    const std::string entry = StampFolder(program.path()) + "/ring.bmp";
    commands.ArmStamp(entry);
    EXPECT_EQ(view.cursor().hotSpot(), QPoint(6, 0));
    // The 3 x 3 stamp centred on (5,5) starts at 5 - 3/2 = 4 and covers 4 to 6, so (4,4) and (6,6)
    // turn black and (7,7) stays white.
    EXPECT_TRUE(commands.PlaceArmedStamp(QPoint(5, 5)));
    // Arming lasts for one placement; after it, the cursor is the arrow again.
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
    // Size 11 must come back as "11" in the edit, with no message while the dialog opens.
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
    } refused[] = {{"abc", kNotANumberText},
                   {"4000", kSizeTooLargeText},
                   {"1e300", kSizeTooLargeText},
                   {"0.5", kSizeTooSmallText},
                   {"nan", kNotANumberText}};
    for (const auto& c : refused) {
        messages.shown.clear();
        dialog.SizeEdit->setText(c.typed);
        // A refused size shows exactly one message and leaves the dialog's result short of
        // Accepted.
        dialog.accept();
        EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.typed;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed;
    }
    messages.shown.clear();
    // A fractional size is kept as typed, and the face name is taken from the list's current text.
    dialog.SizeEdit->setText("24.5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Size, 24.5);
    EXPECT_EQ(dialog.Font.faceName, dialog.FontList->currentText().toStdString());
}

// The family fontconfig itself gives for a face name, asked of its own tool.
QString FontconfigMatch(const char* face) {
    // ShellQuote keeps a face name with spaces as one argument; the format prints only the first
    // family fontconfig reports.
    return QString::fromStdString(CommandOutput(std::string("fc-match -f '%{family[0]}' ") + ShellQuote(face)));
}

TEST(CaptionDialog, AMetricSubstituteIsTakenSilentlyAnyOtherMissingFaceAsksWithOkAndCancel) {
    // The expected substitute comes from fc-match, so without it the test cannot judge anything.
    if (RunCommand("command -v fc-match >/dev/null") != 0) GTEST_SKIP() << "fc-match is not installed";
    // With the metric twin installed (scripts/install-deps.sh), Arial keeps its widths.
    const bool twinInstalled = QFontDatabase::hasFamily("Liberation Sans");
    const struct {
        const char* face;
        bool asks;
        bool answer;  // OK or Cancel, when asked
    } cases[] = {{"Arial", !twinInstalled, true}, {"No Such Face", true, true}, {"No Such Face", true, false}};
    for (const auto& c : cases) {
        RecordingMessages messages;
        messages.confirmAnswer = c.answer;
        CCaptionDlg dialog(&messages);
        dialog.Size = 11;
        dialog.Font.faceName = c.face;
        const bool opened = dialog.InitDialog();
        const QString substitute = FontconfigMatch(c.face);
        // The list shows fontconfig's substitute whatever the answer.
        EXPECT_EQ(dialog.FontList->currentText(), substitute) << c.face;
        if (!c.asks) {
            EXPECT_TRUE(messages.shown.empty()) << c.face;
            EXPECT_TRUE(opened);
            continue;
        }
        // InitDialog returns the answer: OK opens the dialog, Cancel does not.
        EXPECT_EQ(opened, c.answer) << c.face << ": Cancel leaves the caption alone";
        ASSERT_EQ(messages.shown, std::vector<std::string>{MissingFontText(c.face, substitute)}) << c.face;
        EXPECT_NE(messages.shown[0].find("'" + substitute.toStdString() + "'"), std::string::npos);
        // Every line in the user's language (the catalogue's source here), naming the face.
        EXPECT_EQ(messages.shown[0].rfind(std::string("此对象原本使用『") + c.face + "』", 0), 0u);
        EXPECT_NE(messages.shown[0].find("『取消』"), std::string::npos);
    }
    if (twinInstalled) {
        EXPECT_EQ(FamilyUsedFor("Arial"), "Liberation Sans");
        EXPECT_EQ(SubstituteFamilyFor("Arial"), "Liberation Sans");
    }
    // An unknown name resolves to fontconfig's default family, which does not count as a
    // substitute.
    EXPECT_EQ(SubstituteFamilyFor("No Such Face"), "") << "the default every unknown name gets is no substitute";
}

TEST(CaptionDialog, TheTextBoxPreviewsTheChosenFamilyWeightSlantAndAlignment) {
    RecordingMessages messages;
    CCaptionDlg dialog(&messages);
    dialog.Size = 11;
    dialog.Font.faceName = "DejaVu Sans";
    dialog.Align = 0;
    ASSERT_TRUE(dialog.InitDialog());
    EXPECT_EQ(dialog.TextEdit->font().family(), dialog.FontList->currentText());
    EXPECT_FALSE(dialog.TextEdit->font().bold());

    const int other = dialog.FontList->findText("DejaVu Serif");
    // When DejaVu Serif is missing the family stays; the later checks still hold, since both sides
    // follow the list.
    if (other >= 0) dialog.FontList->setCurrentIndex(other);
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(true);  // bold and italic
    const struct {
        int button;
        Qt::Alignment alignment;
    } alignments[] = {{2, Qt::AlignRight}, {1, Qt::AlignHCenter}, {0, Qt::AlignLeft}};
    const QList<QRadioButton*> radios = dialog.findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    for (const auto& a : alignments) {
        radios[a.button]->setChecked(true);
        const Qt::Alignment shown = dialog.TextEdit->document()->defaultTextOption().alignment();
        // The mask keeps only the horizontal flags, since the option may carry vertical ones too.
        EXPECT_EQ(shown & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter), a.alignment) << a.button;
    }
    EXPECT_EQ(dialog.TextEdit->font().family(), dialog.FontList->currentText());
    EXPECT_TRUE(dialog.TextEdit->font().bold());
    EXPECT_TRUE(dialog.TextEdit->font().italic());
}

// Bracketed foundries at the end are dropped, and names are kept once ignoring case (C059 and
// Nimbus Mono PS appear twice). Names that resolve to another family, Monospace and Sans Serif,
// are dropped. So are empty, blank and 200-character names. "A [b] c" keeps its brackets because
// they are not at the end.
TEST(FontFamilies, PlainNamesOnceWithoutAliasesEmptyOrOverlongNames) {
    const QString overlong(200, QChar(u'x'));
    const QStringList listed = {
        "C059 [UKWN]",           "C059 [urw]", "Monospace", "DejaVu Sans", "", "   ", overlong, "Nimbus Mono PS [urw]",
        "nimbus mono ps [UKWN]", "Sans Serif", "A [b] c"};
    const auto resolve = [](const QString& family) -> QString {
        if (family == "Monospace") return "DejaVu Sans Mono";
        if (family == "Sans Serif") return "DejaVu Sans [foundry]";
        return family;
    };
    EXPECT_EQ(PlainFontFamilies(listed, resolve), (QStringList{"A [b] c", "C059", "DejaVu Sans", "Nimbus Mono PS"}));
    // The foundry goes even when it holds a space.
    EXPECT_EQ(WithoutFoundry("Standard Symbols PS [URW ]"), "Standard Symbols PS");
}

// Every item must be smoothly scalable, free of a foundry and no alias. Names must rise strictly
// ignoring case, which also rules out duplicates.
TEST(FontPreviewCombo, ListsScalableFamiliesOnceSortedWithFortyPixelItems) {
    CFontPreviewCombo combo;
    combo.Fill();
    ASSERT_GT(combo.count(), 0);
    for (int i = 0; i < combo.count(); ++i) {
        const QString family = combo.itemText(i);
        EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(family)) << family.toStdString();
        EXPECT_EQ(family, WithoutFoundry(family));
        EXPECT_EQ(FamilyUsedFor(family), family) << "an alias: " << family.toStdString();
        if (i > 0) {
            EXPECT_LT(QString::compare(combo.itemText(i - 1), family, Qt::CaseInsensitive), 0);
        }
    }
    for (const char* alias : {"Monospace", "Sans Serif", "Serif"}) EXPECT_EQ(combo.findText(alias), -1) << alias;
    LogicalFont record;
    combo.setCurrentIndex(-1);
    // SelectedFont returns the current index, -1 with nothing chosen, and fills the record from
    // the item.
    EXPECT_EQ(combo.SelectedFont(record), -1);
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.SelectedFont(record), 0);
    EXPECT_EQ(record.faceName, combo.itemText(0).toStdString());
}

// Dark pixels of a widget's picture inside a rectangle.
int InkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

TEST(CharMap, EveryZoomAndAccentedCapitalsShowWhole) {
    LogicalFont font;
    font.faceName = "DejaVu Sans";
    // At each zoom height the font's line height must fit the cell, so nothing is cut off.
    for (int height : {25, 60, 120, 180}) EXPECT_LE(QFontMetrics(CharMapFont(font, height)).height(), height);
    CCharMapDlg dialog(font);
    // Cells are 26 pixels apart, 23 per row, starting at code 32: 32 + 23*7 + 8 = 0xC9.
    constexpr uint8_t kCapitalEAcute = 0xC9;  // row 7, column 8
    const QPoint grid = dialog.GridBox()->geometry().topLeft();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, grid + QPoint(26 * 8 + 5, 26 * 7 + 5));
    ASSERT_EQ(dialog.SelectedCode, kCapitalEAcute);

    // The accent stays inside its cell, below the grid line: as many dark pixels as the letter
    // drawn alone in the same font.
    dialog.SelectedCode = 0;  // no highlight under the letter
    const QImage cells = dialog.GridBox()->grab().toImage();
    QImage alone(52, 25, QImage::Format_RGB32);  // the cell's text rectangle
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(CharMapFont(font, 25));
        painter.setPen(Qt::black);
        painter.drawText(alone.rect(), Qt::AlignHCenter | Qt::AlignVCenter, QString(QChar(0xC9)));
    }
    // The cell's inside starts one pixel past the grid line and is 25 wide. Equal ink means the
    // line and the neighbours cut nothing off the letter.
    EXPECT_EQ(InkIn(cells, QRect(8 * 26 + 1, 7 * 26 + 1, 25, 25)), InkIn(alone, alone.rect()));
    EXPECT_GT(InkIn(alone, alone.rect()), 20);

    // At 4x the whole letter, accent and all, lies inside the zoom box with white all round.
    dialog.SelectedCode = kCapitalEAcute;
    dialog.ZoomIndex = 2;
    const QImage zoom = dialog.ZoomBox()->grab().toImage();
    ASSERT_GE(zoom.height(), 180);
    const QRect box = zoom.rect();
    EXPECT_GT(InkIn(zoom, box), 1000);
    // Shrinking the box by 2 on each side loses no ink, so nothing touches the border.
    EXPECT_EQ(InkIn(zoom, box), InkIn(zoom, box.adjusted(2, 2, -2, -2)));
    EXPECT_LE(dialog.ZoomBox()->geometry().bottom(), dialog.height());
}

TEST(CharMap, ClicksPickTheCodeUnderThemAndNothingBelowTheLastRow) {
    const struct {
        int x, y, code;
    } cases[] = {{0, 0, 32},
                 {25, 25, 32},
                 {26, 0, 33},
                 {0, 26, 55},
                 {22 * 26 + 3, 9 * 26 + 3, -1},
                 {5 * 26, 9 * 26, 244},
                 {11 * 26, 9 * 26, 250},
                 {17 * 26, 9 * 26, -1},
                 {0, 10 * 26, -1}};
    // The code is 32 + row*23 + column. Row 9 ends at column 16 with 255, so column 17, column 22
    // and row 10 give -1. Pixel 25 still belongs to the cell starting at 0.
    for (const auto& c : cases) EXPECT_EQ(CharMapCodeAt(c.x, c.y), c.code) << c.x << "," << c.y;
    // Codes go through a table: 0x80 becomes U+20AC, while Latin-1 letters such as 0xE9 keep their
    // value.
    EXPECT_EQ(CharMapCharacter(0x80), QChar(0x20AC));
    EXPECT_EQ(CharMapCharacter(0xE9), QChar(0xE9));

    LogicalFont font;
    font.faceName = "DejaVu Sans";
    CCharMapDlg dialog(font);
    const QPoint grid = dialog.GridBox()->geometry().topLeft();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, grid + QPoint(26 * 2 + 5, 26 * 1 + 5));
    // Row 1, column 2 is 32 + 23 + 2 = 57, the digit 9.
    EXPECT_EQ(dialog.SelectedCode, 32 + 23 + 2);
    EXPECT_EQ(dialog.ResultText, QString("9"));
}

}  // namespace
