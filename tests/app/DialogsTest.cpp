/*
 * Drives the program's settings dialogs the way a user would, and checks the parsing helpers they
 * rely on. ModalDriver is set up before a dialog opens; its callback runs on the dialog once it is
 * shown, types, clicks and then accepts or rejects, while the test body calls exec() or a panel
 * command and checks the results afterwards. The PanelDialogsTest fixture builds a CSetingsView
 * over a PanelTestDocument. It checks that OK writes the values into the document and causes
 * exactly one processing run whose clipboard owner is the panel, and that Cancel leaves both
 * unchanged. Filter preset tests also read the library file, which the fixture deletes before and
 * after each test.
 */
#include "ModalDriver.h"
#include "PanelTestDocument.h"

#include "app/CAboutDlg.h"
#include "app/CAdvancedSettingsDlg.h"
#include "app/CImageFiltersDlg.h"
#include "app/CPresetNameDlg.h"
#include "app/CResizeDlg.h"
#include "app/CSetingsView.h"
#include "app/CommandLine.h"
#include "app/DialogUnits.h"
#include "app/NumberFields.h"
#include "app/PresetLibraryFiles.h"
#include "app/ProgramVersion.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Builds a QString from a UTF-8 literal; every expected caption with non-ASCII text goes through
// it.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// ---- number fields -----------------------------------------------------------------------

TEST(NumberFields, UnsignedFieldsTakeDecimalWholeNumbersThatFitIn32Bits) {
    // Surrounding spaces are trimmed ("  42 " gives 42), and 4294967295 is the largest value
    // accepted because 4294967296 no longer fits 32 bits. Signs, hex, decimals, inner spaces,
    // blanks and full-width digits all give nullopt.
    const std::pair<const char*, std::optional<uint32_t>> cases[] = {
        {"0", 0u},
        {"  42 ", 42u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"１２", std::nullopt},
    };
    // Streaming the input into the failure message makes a failing row name itself.
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseUnsignedField(Text(text)), expected) << text;
}

TEST(NumberFields, FloatingPointFieldsTakeFiniteNumbersAndShowFifteenDigits) {
    // Surrounding spaces and exponents are accepted ("1e2" gives 100). A comma decimal, inf, nan
    // and 1e999, which overflows a double, are all refused.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1.8", 1.8},
        {" -0.5 ", -0.5},
        {"3", 3.0},
        {"1e2", 100.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDoubleField(Text(text)), expected) << text;
    EXPECT_EQ(FormatDoubleField(1.8), "1.8");
    // One third shows fifteen significant threes, and trailing zeros are dropped, as the 1.8 and 0
    // cases show.
    EXPECT_EQ(FormatDoubleField(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(FormatDoubleField(0), "0");
}

TEST(DialogUnits, ScaleByTheFontsAverageCharacterSize) {
    const DialogUnits units(DialogFont());
    ASSERT_GT(units.AverageCharWidth(), 0);
    // Four horizontal units make one average character width, and eight vertical units make one
    // character height.
    EXPECT_EQ(units.X(4), units.AverageCharWidth());
    EXPECT_EQ(units.Y(8), units.CharHeight());
    // Neighbours meet exactly: the right edge of one is the left edge of the next.
    EXPECT_EQ(units.Rect(3, 5, 7, 9).right() + 1, units.X(10));
    // QRect's bottom() is its last row, so a rectangle starting at 5 with height 9 ends one row
    // before Y(14).
    EXPECT_EQ(units.Rect(3, 5, 7, 9).bottom() + 1, units.Y(14));
}

// ---- preset name ---------------------------------------------------------------------------

TEST(PresetNameDialog, OffersTheDefaultNameAndAcceptsAnyTextEvenEmpty) {
    CPresetNameDlg dialog(nullptr);
    // The title is checked before exec(), so the constructor must set it.
    EXPECT_EQ(dialog.windowTitle(), Text("输入新预设的名称"));
    // The callback first checks the offered default name, then clears it and accepts.
    ModalDriver<CPresetNameDlg> driver([](CPresetNameDlg& shown) {
        EXPECT_EQ(shown.NameEdit()->text(), Text("新增预设"));
        shown.NameEdit()->clear();
        shown.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // An emptied name is still accepted, and Name comes back empty.
    EXPECT_EQ(dialog.Name, "");
}

// ---- resize dialog -------------------------------------------------------------------------

TEST(ResizeDialog, EachModeEnablesTheFieldsItUses) {
    // Each row says which of the three edits a mode button leaves enabled.
    struct Row {
        int mode;
        bool percent, width, height;
    };
    const Row rows[] = {{0, true, false, false},
                        {1, false, true, false},
                        {2, false, false, true},
                        {3, false, true, true},
                        {4, false, true, true}};
    CResizeDlg dialog(nullptr);
    // Each click lands at (5,5) inside the radio button, so it toggles the button the way a user's
    // click would.
    ModalDriver<CResizeDlg> driver([&](CResizeDlg& shown) {
        EXPECT_TRUE(shown.PercentEdit()->isEnabled()) << "opened in mode 0";
        EXPECT_FALSE(shown.WidthEdit()->isEnabled());
        for (const Row& row : rows) {
            QTest::mouseClick(shown.ModeButton(row.mode), Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(shown.PercentEdit()->isEnabled(), row.percent) << row.mode;
            EXPECT_EQ(shown.WidthEdit()->isEnabled(), row.width) << row.mode;
            EXPECT_EQ(shown.HeightEdit()->isEnabled(), row.height) << row.mode;
        }
        QTest::mouseClick(shown.FilterButton(1), Qt::LeftButton, {}, QPoint(5, 5));
        shown.accept();
    });
    // The dialog opens in mode 0 with filter 0. The last mode clicked (4) and filter 1 must come
    // back in Values.
    dialog.Values.Type = 0;
    dialog.Values.Filter = 0;
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values.Type, 4);
    EXPECT_EQ(dialog.Values.Filter, 1);
    // The test never sets these three, so they are the values the dialog produces on its own.
    EXPECT_EQ(dialog.Values.Percent, 50);
    EXPECT_EQ(dialog.Values.Width, 320);
    EXPECT_EQ(dialog.Values.Height, 200);
}

// Bad text in a field: its message, the dialog stays open with the field focused; fixed, OK closes.
TEST(ResizeDialog, BadNumbersKeepTheDialogOpenWithTheFieldsMessage) {
    // Letters, a negative number, one past the 32-bit maximum, an empty field and a fraction all
    // get the same message.
    for (const char* bad : {"abc", "-5", "4294967296", "", "3.5"}) {
        SCOPED_TRACE(bad);
        CResizeDlg dialog(nullptr);
        // Mode 3 enables the width edit, so the bad text sits in a field the dialog reads.
        dialog.Values.Type = 3;
        ModalDriver<CResizeDlg> driver([&](CResizeDlg& shown) {
            // Activating the window lets focusWidget() report where the failed accept put the
            // focus.
            shown.activateWindow();
            shown.WidthEdit()->setText(Text(bad));
            // The MessageBoxDriver is created before accept() so it catches the message box that
            // accept() opens and records its text and title.
            MessageBoxDriver message;
            shown.accept();
            EXPECT_TRUE(message.shown());
            EXPECT_EQ(message.text, Text("请输入一个正整数。"));
            EXPECT_EQ(message.title, "Grabora");
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(shown.focusWidget(), shown.WidthEdit());
            // Zero passes validation even though the message asks for a positive integer.
            shown.WidthEdit()->setText("0");
            shown.accept();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.Values.Width, 0) << "zero is accepted";
    }
}

TEST(ResizeDialog, ModeOrFilterWithoutAButtonChecksNone) {
    CResizeDlg dialog(nullptr);
    // Neither 7 nor -1 has a button. The dialog checks no mode button, enables no percent edit,
    // and reads back -1 for both.
    dialog.Values.Type = 7;
    dialog.Values.Filter = -1;
    ModalDriver<CResizeDlg> driver([](CResizeDlg& shown) {
        for (int mode = 0; mode < 5; ++mode) EXPECT_FALSE(shown.ModeButton(mode)->isChecked());
        EXPECT_FALSE(shown.PercentEdit()->isEnabled());
        shown.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Values.Type, -1);
    EXPECT_EQ(dialog.Values.Filter, -1);
}

// ---- advanced settings dialog --------------------------------------------------------------

TEST(AdvancedSettingsDialog, QualityAbove100IsStoredAs100AndZeroIsAccepted) {
    for (const auto& [typed, stored] :
         std::vector<std::pair<const char*, uint32_t>>{{"150", 100}, {"0", 0}, {"100", 100}}) {
        CAdvancedSettingsDlg dialog(nullptr);
        // A lambda cannot capture a structured binding before C++20, so it is copied through an
        // init-capture.
        ModalDriver<CAdvancedSettingsDlg> driver([typed = typed](CAdvancedSettingsDlg& shown) {
            shown.QualityEdit()->setText(typed);
            shown.accept();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.Values.JPG, int32_t(stored)) << typed;
    }
}

TEST(AdvancedSettingsDialog, BadWaitOrQualityKeepsTheDialogOpen) {
    // Field 0 is the wait edit and field 1 is quality. 2147483648 is one past the signed 32-bit
    // maximum.
    const std::pair<int, const char*> cases[] = {{0, "x"}, {0, "2147483648"}, {1, "-3"}, {1, "1e3"}};
    for (const auto& [field, bad] : cases) {
        SCOPED_TRACE(bad);
        CAdvancedSettingsDlg dialog(nullptr);
        dialog.Values.Wait = 500;
        dialog.Values.JPG = 80;
        ModalDriver<CAdvancedSettingsDlg> driver([field = field, bad = bad](CAdvancedSettingsDlg& shown) {
            shown.activateWindow();
            QLineEdit* edit = field == 0 ? shown.WaitEdit() : shown.QualityEdit();
            edit->setText(bad);
            MessageBoxDriver message;
            shown.accept();
            EXPECT_EQ(message.text, Text("请输入一个正整数。"));
            EXPECT_TRUE(shown.isVisible());
            EXPECT_EQ(shown.focusWidget(), edit);
            // The dialog is closed by rejecting it, so Wait and JPG must still hold the 500 and 80
            // set before.
            shown.reject();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(dialog.Values.Wait, 500);
        EXPECT_EQ(dialog.Values.JPG, 80);
    }
}

// Each test starts without a filter library file and with a fresh panel over the test document.
class PanelDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        std::remove(FilterLibrary().c_str());
        panel = std::make_unique<CSetingsView>(doc.document, nullptr);
        // This discards any runs the panel's construction caused, so each test counts only its own
        // runs.
        doc.TakeRuns();
    }
    void TearDown() override {
        // The panel is destroyed before the library file is removed.
        panel.reset();
        std::remove(FilterLibrary().c_str());
    }
    static std::string FilterLibrary() { return PresetLibraryPath(kFilterLibraryName).toStdString(); }
    // Checks that exactly one run happened with the panel as the single clipboard owner. It then
    // clears the owners so later checks start from empty.
    void ExpectOneRunByThePanel() {
        EXPECT_EQ(doc.TakeRuns(), 1);
        ASSERT_EQ(doc.clipboard.owners.size(), 1u);
        EXPECT_EQ(doc.clipboard.owners[0], static_cast<const void*>(panel.get()));
        doc.clipboard.owners.clear();
    }

    // temp is declared before doc because members are built in declaration order and doc's
    // constructor uses temp.path().
    TempDir temp;
    PanelTestDocument doc{temp.path()};
    std::unique_ptr<CSetingsView> panel;
};

TEST_F(PanelDialogsTest, AdvancedSettingsGoBackOnOkIntoTheDocument) {
    doc.document.JPG = 80;
    doc.document.DragType = 2;
    doc.document.Wait = 500;
    doc.document.Shade = 0;
    doc.document.Notify = 1;
    doc.document.BackColor = 0xFFFFFF;
    doc.document.StartTray = doc.document.AllScreens = 0;

    // This second driver catches the QColorDialog that ColourButton opens from inside the settings
    // dialog's callback.
    ModalDriver<QColorDialog> colour([](QColorDialog& chooser) {
        EXPECT_EQ(chooser.currentColor(), QColor(255, 255, 255));
        chooser.setCurrentColor(QColor(0x11, 0x22, 0x33));
        chooser.accept();
    });
    ModalDriver<CAdvancedSettingsDlg> driver([](CAdvancedSettingsDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), Text("设置"));
        EXPECT_EQ(shown.QualityEdit()->text(), "80");
        EXPECT_EQ(shown.WaitEdit()->text(), "500");
        EXPECT_EQ(shown.DragTypeList()->currentText(), "PNG");
        EXPECT_TRUE(shown.NotifyBox()->isChecked());
        QStringList formats;
        for (int i = 0; i < shown.DragTypeList()->count(); ++i) formats << shown.DragTypeList()->itemText(i);
        // The list order is JPG, BMP, PNG, GIF, so DragType 2 shows PNG and index 3 stores GIF.
        EXPECT_EQ(formats, (QStringList{"JPG", "BMP", "PNG", "GIF"}));
        shown.ColourButton()->click();
        shown.StartTrayBox()->setChecked(true);
        shown.AllScreensBox()->setChecked(true);
        shown.ShadeBox()->setChecked(true);
        shown.NotifyBox()->setChecked(false);
        EXPECT_FALSE(shown.DragSelectBox()->isChecked());
        shown.DragSelectBox()->setChecked(true);
        shown.WaitEdit()->setText("1200");
        shown.QualityEdit()->setText("95");
        shown.DragTypeList()->setCurrentIndex(3);
        shown.accept();
    });
    panel->RunCommand(CommandId::AdvancedSettings);
    ASSERT_TRUE(driver.shown);
    EXPECT_TRUE(colour.shown);
    // The chosen red 0x11, green 0x22, blue 0x33 are stored as 0x332211, with red in the low byte.
    EXPECT_EQ(doc.document.BackColor, 0x332211) << "0x00BBGGRR";
    EXPECT_EQ(doc.document.JPG, 95);
    EXPECT_EQ(doc.document.DragType, 3);
    EXPECT_EQ(doc.document.Wait, 1200);
    EXPECT_EQ(doc.document.Shade, 1);
    EXPECT_EQ(doc.document.StartTray, 1);
    EXPECT_EQ(doc.document.AllScreens, 1);
    EXPECT_EQ(doc.document.Notify, 0);
    EXPECT_EQ(doc.document.DragSelect, 1);
    ExpectOneRunByThePanel();
}

// A colour is accepted inside the dialog, but the dialog itself is cancelled, so none of its
// changes, the colour included, may reach the document.
TEST_F(PanelDialogsTest, CancelledAdvancedSettingsChangeNothingEvenAfterAColourWasChosen) {
    doc.document.BackColor = 0xFFFFFF;
    doc.document.StartTray = doc.document.AllScreens = 0;
    ModalDriver<QColorDialog> colour([](QColorDialog& chooser) {
        chooser.setCurrentColor(Qt::black);
        chooser.accept();
    });
    ModalDriver<CAdvancedSettingsDlg> driver([](CAdvancedSettingsDlg& shown) {
        shown.ColourButton()->click();
        shown.StartTrayBox()->setChecked(true);
        shown.reject();
    });
    panel->RunCommand(CommandId::AdvancedSettings);
    ASSERT_TRUE(colour.shown);
    EXPECT_EQ(doc.document.BackColor, 0xFFFFFF);
    EXPECT_EQ(doc.document.StartTray, 0);
    // A cancelled dialog also causes no processing run.
    EXPECT_EQ(doc.TakeRuns(), 0);
}

TEST_F(PanelDialogsTest, ResizeSettingsGoBackOnOkAndRebuildThePicture) {
    doc.document.Resize = 1;
    // The panel is rebuilt after Resize is set so that it is built with resizing on, and the runs
    // from building it are discarded.
    panel = std::make_unique<CSetingsView>(doc.document, nullptr);
    doc.TakeRuns();
    ModalDriver<CResizeDlg> driver([](CResizeDlg& shown) {
        QTest::mouseClick(shown.ModeButton(4), Qt::LeftButton, {}, QPoint(5, 5));
        shown.WidthEdit()->setText("17");
        shown.HeightEdit()->setText("9");
        shown.accept();
    });
    panel->ResizeSettingsButton()->click();
    ASSERT_TRUE(driver.shown);
    EXPECT_EQ(doc.document.Type, 4);
    EXPECT_EQ(doc.document.Width, 17);
    EXPECT_EQ(doc.document.Height, 9);
    // ProcessedWidth of 17 shows that the picture was rebuilt with the new width, not just stored.
    EXPECT_EQ(doc.document.ProcessedWidth(), 17);
    ExpectOneRunByThePanel();

    // A cancelled second edit keeps width 17 and causes no run.
    ModalDriver<CResizeDlg> cancelled([](CResizeDlg& shown) {
        shown.WidthEdit()->setText("99");
        shown.reject();
    });
    panel->ResizeSettingsButton()->click();
    EXPECT_EQ(doc.document.Width, 17);
    EXPECT_EQ(doc.TakeRuns(), 0);
}

// Whatever whole numbers the fields take, the pipeline survives them: too large a picture is
// reported as out of memory and the document stays usable.
TEST_F(PanelDialogsTest, ExtremeResizeValuesNeverBreakThePipeline) {
    doc.document.Resize = 1;
    panel = std::make_unique<CSetingsView>(doc.document, nullptr);
    // Each row gives a mode and the texts for percent, width and height. They include the 32-bit
    // maximum, zero sizes, zero percent and a width past the signed 32-bit range.
    for (const auto& [mode, percent, width, height] :
         std::vector<std::tuple<int, const char*, const char*, const char*>>{{0, "4294967295", "1", "1"},
                                                                             {4, "1", "4294967295", "4294967295"},
                                                                             {4, "1", "0", "0"},
                                                                             {3, "1", "2147483648", "1"},
                                                                             {1, "0", "0", "5"},
                                                                             {0, "0", "1", "1"}}) {
        ModalDriver<CResizeDlg> driver(
            [&, mode = mode, percent = percent, width = width, height = height](CResizeDlg& shown) {
                shown.ModeButton(mode)->setChecked(true);
                shown.PercentEdit()->setText(percent);
                shown.WidthEdit()->setText(width);
                shown.HeightEdit()->setText(height);
                shown.accept();
            });
        panel->ResizeSettingsButton()->click();
        // The test only requires that the dialog appeared and that nothing failed along the way.
        // Size errors are left to the document.
        ASSERT_TRUE(driver.shown);
    }
    // Back to a plain size: the picture is there again.
    doc.document.Resize = 0;
    // Processing again with Resize off must give a picture 40 pixels wide, so the document works
    // after the extreme sizes.
    doc.document.Process(nullptr);
    EXPECT_TRUE(doc.document.HasImage());
    EXPECT_EQ(doc.document.ProcessedWidth(), 40);
}

// ---- image filters dialog ------------------------------------------------------------------

TEST_F(PanelDialogsTest, FiltersDialogShowsTheValuesWithItsSliderMappings) {
    // These document values test the slider mappings. Contrast -27 and brightness 100 appear
    // shifted by 127 (100 and 227), boost 200 is shown as is, and gamma 1.8 sits at 140.
    doc.document.PhotoFilter = 1;
    doc.document.IContrast = -27;
    doc.document.IBright = 100;
    doc.document.IBoost = 200;
    doc.document.DGamma = 1.8;
    doc.document.Gamma = 0;
    doc.document.Contrast = 1;
    panel = std::make_unique<CSetingsView>(doc.document, nullptr);
    ModalDriver<CImageFiltersDlg> driver([](CImageFiltersDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), Text("图像滤镜"));
        EXPECT_EQ(shown.ContrastSlider()->value(), 100);
        EXPECT_EQ(shown.BrightSlider()->value(), 227);
        EXPECT_EQ(shown.BoostSlider()->value(), 200);
        EXPECT_EQ(shown.GammaSlider()->value(), 140);
        // A maximum of 254 gives contrast the range -127..127 after the 127 shift.
        EXPECT_EQ(shown.ContrastSlider()->maximum(), 254);
        EXPECT_EQ(shown.BoostSlider()->maximum(), 255);
        EXPECT_EQ(shown.GammaSlider()->maximum(), 200);
        EXPECT_EQ(shown.ContrastSlider()->tickPosition(), QSlider::TicksAbove);
        EXPECT_EQ(shown.GammaEdit()->text(), "1.8");
        EXPECT_TRUE(shown.GammaEdit()->isReadOnly());
        // The gamma edit stays disabled because the Gamma flag is 0.
        EXPECT_FALSE(shown.GammaEdit()->isEnabled()) << "gamma is off";
        EXPECT_TRUE(shown.ContrastBox()->isChecked());
        EXPECT_EQ(shown.PresetList()->itemText(0), Text("--- 选择预设 ---"));
        shown.reject();
    });
    panel->FiltersSettingsButton()->click();
    ASSERT_TRUE(driver.shown);
}

TEST_F(PanelDialogsTest, FiltersPreviewWithoutTheClipboardAndCancelRestores) {
    doc.document.PhotoFilter = 1;
    doc.document.Contrast = doc.document.Bright = doc.document.Boost = doc.document.Gamma = 0;
    doc.document.AutoLevel = doc.document.BW = 0;
    doc.document.IContrast = 20;
    doc.document.DGamma = 1.8;
    panel = std::make_unique<CSetingsView>(doc.document, nullptr);
    // The picture processed before the dialog is copied here, so it can be compared after Cancel.
    doc.document.Process(nullptr);
    const RgbImage* processed = doc.document.ProcessedImage();
    ASSERT_NE(processed, nullptr);
    const RgbImage before = *processed;
    // Runs and clipboard owners from the setup are cleared, so the dialog's previews are counted
    // alone.
    doc.TakeRuns();
    doc.clipboard.owners.clear();

    ModalDriver<CImageFiltersDlg> driver([&](CImageFiltersDlg& shown) {
        // Each change previews at once: BW is set in the document and one run happens.
        QTest::mouseClick(shown.DesaturateBox(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(doc.document.BW, 1);
        EXPECT_EQ(doc.TakeRuns(), 1) << "previewed";
        const RgbImage* preview = doc.document.ProcessedImage();
        ASSERT_NE(preview, nullptr);
        EXPECT_NE(preview->pixels, before.pixels);

        // A drag shows nothing until released; then the amounts and the gamma edit follow.
        QSlider* gamma = shown.GammaSlider();
        // Holding the slider down stands in for a drag, and moving it during the drag must cause
        // no run.
        gamma->setSliderDown(true);
        gamma->setSliderPosition(0);
        EXPECT_EQ(doc.TakeRuns(), 0);
        gamma->setSliderDown(false);
        EXPECT_EQ(shown.GammaEdit()->text(), "0");
        EXPECT_EQ(doc.document.DGamma, 0.0);
        EXPECT_EQ(doc.TakeRuns(), 1);
        // Without a drag, setValue previews immediately; position 200 maps to gamma 3.
        gamma->setValue(200);
        EXPECT_EQ(shown.GammaEdit()->text(), "3");
        EXPECT_EQ(doc.document.DGamma, 3.0);
        EXPECT_EQ(doc.TakeRuns(), 1);

        // The extremes confirm the 127 shift: contrast 0 gives -127, brightness 254 gives 127, and
        // boost 255 stays 255.
        shown.ContrastSlider()->setValue(0);
        shown.BrightSlider()->setValue(254);
        shown.BoostSlider()->setValue(255);
        EXPECT_EQ(doc.document.IContrast, -127);
        EXPECT_EQ(doc.document.IBright, 127);
        EXPECT_EQ(doc.document.IBoost, 255);

        QTest::mouseClick(shown.GammaBox(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(shown.GammaEdit()->isEnabled());
        EXPECT_EQ(doc.document.Gamma, 1);
        EXPECT_TRUE(doc.clipboard.owners.empty()) << "previews never reach the clipboard";
        // The preview runs are discarded here so that the check after reject counts only the
        // panel's run.
        doc.TakeRuns();
        shown.reject();
    });
    panel->FiltersSettingsButton()->click();
    ASSERT_TRUE(driver.shown);
    // After reject, every filter value is back to what it was before the dialog, and the pixels
    // match the saved copy.
    EXPECT_EQ(doc.document.BW, 0);
    EXPECT_EQ(doc.document.Gamma, 0);
    EXPECT_EQ(doc.document.DGamma, 1.8);
    EXPECT_EQ(doc.document.IContrast, 20);
    EXPECT_EQ(doc.document.IBright, 0);
    EXPECT_EQ(doc.document.ProcessedImage()->pixels, before.pixels) << "the picture from before the dialog";
    ExpectOneRunByThePanel();
}

TEST_F(PanelDialogsTest, FiltersOkKeepsTheValues) {
    doc.document.PhotoFilter = 1;
    doc.document.AutoLevel = 0;
    panel = std::make_unique<CSetingsView>(doc.document, nullptr);
    ModalDriver<CImageFiltersDlg> driver([](CImageFiltersDlg& shown) {
        QTest::mouseClick(shown.AutoLevelBox(), Qt::LeftButton, {}, QPoint(5, 5));
        shown.accept();
    });
    panel->FiltersSettingsButton()->click();
    EXPECT_EQ(doc.document.AutoLevel, 1);
    // OK keeps AutoLevel and leaves two runs: the checkbox preview, then the panel's run after the
    // dialog closes.
    EXPECT_EQ(doc.TakeRuns(), 2) << "the preview, then the panel's run";
}

TEST_F(PanelDialogsTest, FilterPresetsAreWrittenOnlyWhenOkClosesTheDialog) {
    doc.document.PhotoFilter = 1;
    doc.document.IBoost = 0;
    panel = std::make_unique<CSetingsView>(doc.document, nullptr);
    // Builds a callback that sets boost to 99 and names a preset through a nested preset-name
    // driver. It checks for the placeholder plus the one new entry, then accepts or rejects.
    const auto addPresetThen = [](bool ok) {
        return [ok](CImageFiltersDlg& shown) {
            shown.BoostSlider()->setValue(99);
            ModalDriver<CPresetNameDlg> naming([](CPresetNameDlg& name) {
                name.NameEdit()->setText(Text("增强"));
                name.accept();
            });
            shown.AddPresetButton()->click();
            EXPECT_EQ(shown.PresetList()->count(), 2);
            ASSERT_EQ(shown.Presets().size(), 1u);
            EXPECT_EQ(shown.Presets()[0].values.IBoost, 99) << "the dialog's values, not the document's";
            if (ok) shown.accept();
            else shown.reject();
        };
    };
    {
        ModalDriver<CImageFiltersDlg> driver(addPresetThen(false));
        panel->FiltersSettingsButton()->click();
        ASSERT_TRUE(driver.shown);
        // The fixture removed the file, and a cancelled dialog must not create it.
        EXPECT_FALSE(LoadFilterLibrary(FilterLibrary())) << "Cancel loses the addition";
    }
    {
        ModalDriver<CImageFiltersDlg> driver(addPresetThen(true));
        panel->FiltersSettingsButton()->click();
        auto saved = LoadFilterLibrary(FilterLibrary());
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->entries.size(), 1u);
        EXPECT_EQ(saved->entries[0].name, "增强");
        EXPECT_EQ(saved->entries[0].values.IBoost, 99);
    }
    // Recall it, then delete it; the deletion reaches the file only with OK.
    doc.document.IBoost = 5;
    ModalDriver<CImageFiltersDlg> recall([&](CImageFiltersDlg& shown) {
        ASSERT_EQ(shown.PresetList()->count(), 2);
        // With the placeholder at index 0 selected, deleting does nothing.
        shown.DeletePresetButton()->click();
        EXPECT_EQ(shown.PresetList()->count(), 2) << "the placeholder cannot be deleted";
        shown.PresetList()->setCurrentIndex(1);
        // The signal is emitted by hand because QComboBox emits activated only on user
        // interaction, not on setCurrentIndex.
        emit shown.PresetList()->activated(1);
        EXPECT_EQ(shown.BoostSlider()->value(), 99);
        EXPECT_EQ(doc.document.IBoost, 99) << "previewed";
        shown.DeletePresetButton()->click();
        EXPECT_EQ(shown.PresetList()->count(), 1);
        EXPECT_EQ(shown.PresetList()->currentIndex(), 0);
        // While the dialog is open, the file still holds the single entry written earlier.
        EXPECT_TRUE(LoadFilterLibrary(FilterLibrary())->entries.size() == 1) << "not yet written";
        shown.accept();
    });
    panel->FiltersSettingsButton()->click();
    ASSERT_TRUE(recall.shown);
    EXPECT_EQ(doc.document.IBoost, 99);
    // After OK, the recalled value stays in the document and the deletion empties the file.
    EXPECT_TRUE(LoadFilterLibrary(FilterLibrary())->entries.empty());
}

// ---- about box ----------------------------------------------------------------------------

TEST_F(PanelDialogsTest, AboutCommandShowsTheProgramsVersionUnderACleanTitleAndNoLink) {
    // The callback checks the title, finds the version line among all labels, and checks that no
    // label contains "://".
    ModalDriver<CAboutDlg> driver([](CAboutDlg& about) {
        EXPECT_EQ(about.windowTitle(), Text("关于 Grabora"));
        QStringList texts;
        for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
        // The version --version prints.
        EXPECT_TRUE(texts.contains(Text("Grabora 版本 ") + ProgramVersion())) << texts.join('|').toStdString();
        // The about box line and the --version output share ProgramVersion(); --version adds a
        // newline.
        EXPECT_EQ(VersionText(), "Grabora " + ProgramVersion() + "\n");
        EXPECT_TRUE(texts.contains(Text("仅有的创新、专业的屏幕捕捉工具")));
        for (const QString& text : texts) EXPECT_FALSE(text.contains("://")) << text.toStdString();
        about.accept();
    });
    panel->RunCommand(CommandId::About);
    EXPECT_TRUE(driver.shown);
}

}  // namespace
