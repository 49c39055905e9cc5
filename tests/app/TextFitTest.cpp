// Every window in both languages: each text fits its control, no two controls overlap, the
// English windows show no Chinese, and the Chinese windows keep the design's sizes.
#include "PanelTestDocument.h"
#include "app/CAboutDlg.h"
#include "app/CAdvancedSettingsDlg.h"
#include "app/CCaptionDlg.h"
#include "app/CCharMapDlg.h"
#include "app/CHotKeysDlg.h"
#include "app/CImageFiltersDlg.h"
#include "app/CMainFrame.h"
#include "app/CPresetNameDlg.h"
#include "app/CResizeDlg.h"
#include "app/CStampPickerDlg.h"
#include "app/DialogUnits.h"
#include "app/TextFit.h"
#include "codec/TextCatalogue.h"
#include "platform/Translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// Chinese writing: ideographs, CJK punctuation and the full-width punctuation Chinese text uses.
const QRegularExpression kChinese(
    QStringLiteral("[\\x{3400}-\\x{4dbf}\\x{4e00}-\\x{9fff}\\x{3000}-\\x{303f}，。：；！？（）]"));

// Switches the program's texts as a start in that locale would.
void UseLocale(const char* locale) {
    setenv("LC_ALL", locale, 1);
    LoadProgramTranslations(QStringLiteral(GRABORA_BUILD_DIR "/translations"));
    qApp->installTranslator(&ProgramTranslator());
}

QString TextOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return control->windowTitle();
}

// The controls of a window that show a text, with where each sits in the window.
std::vector<const QWidget*> TextControls(const QWidget& window) {
    std::vector<const QWidget*> controls;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&window) && !TextRoom(control).isEmpty()) controls.push_back(control);
    }
    return controls;
}

void ExpectTextsFit(const QWidget& window, const std::string& name) {
    const std::vector<const QWidget*> controls = TextControls(window);
    for (const QWidget* control : controls) {
        const QSize room = TextRoom(control);
        EXPECT_LE(room.width(), control->width()) << name << ": \"" << TextOf(control).toStdString() << "\"";
        EXPECT_LE(room.height(), control->height()) << name << ": \"" << TextOf(control).toStdString() << "\"";
    }
    // Side by side controls do not overlap; a group box frames others and is left out.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (qobject_cast<const QGroupBox*>(a) || qobject_cast<const QGroupBox*>(b)) continue;
            if (a->parentWidget() != b->parentWidget()) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << name << ": \"" << TextOf(a).toStdString() << "\" and \"" << TextOf(b).toStdString() << "\"";
        }
}

// With GRABORA_SCREENSHOTS set, each window is kept there as a picture, to be looked at.
void KeepPicture(QWidget& window, const std::string& name, const char* language) {
    const QString folder = qEnvironmentVariable("GRABORA_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QString file = QString::fromStdString(name + "-" + language + ".png");
    window.grab().save(folder + '/' + file.replace(' ', '-'));
}

void ExpectNoChinese(const QWidget& window, const std::string& name) {
    EXPECT_FALSE(window.windowTitle().contains(kChinese)) << name << ": " << window.windowTitle().toStdString();
    for (const QWidget* control : window.findChildren<QWidget*>())
        EXPECT_FALSE(TextOf(control).contains(kChinese)) << name << ": " << TextOf(control).toStdString();
    for (const QAction* action : window.findChildren<QAction*>()) {
        for (const QString& text : {action->text(), action->toolTip(), action->statusTip()})
            EXPECT_FALSE(text.contains(kChinese)) << name << ": " << text.toStdString();
    }
}

class TextFitTest : public testing::Test {
protected:
    void TearDown() override {
        UseLocale("zh_CN.UTF-8");  // the other tests read the program's own texts
    }

    // Every window the program shows, built afresh in the current language, with the size the
    // design gives it in dialog units (empty where the window has no fixed design size).
    struct Window {
        std::string name;
        std::unique_ptr<QWidget> widget;
        QSize designUnits;
    };
    std::vector<Window> Windows() {
        std::vector<Window> windows;
        auto* frame = new CMainFrame(doc.document);
        frame->resize(800, 600);
        windows.push_back({"main window", std::unique_ptr<QWidget>(frame), {}});
        windows.push_back({"about", std::make_unique<CAboutDlg>(nullptr), {235, 95}});
        windows.push_back({"advanced", std::make_unique<CAdvancedSettingsDlg>(nullptr), {190, 279}});
        windows.push_back({"hotkeys", std::make_unique<CHotKeysDlg>(store, nullptr), {253, 139}});
        windows.push_back(
            {"filters", std::make_unique<CImageFiltersDlg>(doc.document, QString(), nullptr), {171, 211}});
        windows.push_back({"preset name", std::make_unique<CPresetNameDlg>(nullptr), {120, 50}});
        windows.push_back({"resize", std::make_unique<CResizeDlg>(nullptr), {233, 147}});
        windows.push_back({"caption", std::make_unique<CCaptionDlg>(nullptr), {340, 186}});
        // The character map grows past its design height to hold the 4x zoom whole.
        windows.push_back({"character map", std::make_unique<CCharMapDlg>(LogicalFont{}), {}});
        windows.push_back({"stamps", std::make_unique<CStampPickerDlg>(store, temp.path()), {}});
        for (Window& window : windows) {
            window.widget->show();
            QApplication::processEvents();
        }
        return windows;
    }

    TempDir temp;
    PanelTestDocument doc{temp.path()};
    MemoryProfileStore store;
};

}  // namespace

TEST_F(TextFitTest, ChineseWindowsKeepTheDesignsSizesAndHoldTheirTexts) {
    UseLocale("zh_CN.UTF-8");
    const DialogUnits units(DialogFont());
    for (const Window& window : Windows()) {
        KeepPicture(*window.widget, window.name, "zh");
        ExpectTextsFit(*window.widget, window.name);
        if (!window.designUnits.isEmpty()) {
            EXPECT_EQ(window.widget->size(), units.Size(window.designUnits.width(), window.designUnits.height()))
                << window.name;
        }
    }
}

TEST_F(TextFitTest, EnglishWindowsShowNoChineseAndHoldTheLongerTexts) {
    UseLocale("en_US.UTF-8");
    ASSERT_EQ(Translated("内存溢出。"), "Out of memory.") << "the English catalogue is built";
    const DialogUnits units(DialogFont());
    for (const Window& window : Windows()) {
        KeepPicture(*window.widget, window.name, "en");
        ExpectNoChinese(*window.widget, window.name);
        ExpectTextsFit(*window.widget, window.name);
        if (!window.designUnits.isEmpty()) {
            EXPECT_GE(window.widget->width(), units.X(window.designUnits.width())) << window.name;
            EXPECT_EQ(window.widget->height(), units.Y(window.designUnits.height())) << window.name;
        }
    }
}

TEST_F(TextFitTest, AMissingOrDamagedCatalogueLeavesTheTextsAsWritten) {
    TempDir folder;
    WriteBytes(folder.file("grabora_en.qm"), {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c,
                                              0xbf, 0x60, 0xa1, 0xbd, 0xdd, 0x42, 0,    0,    0,    0xff, 0xff});
    const std::string catalogue = GRABORA_BUILD_DIR "/translations/grabora_en.qm";
    std::vector<uint8_t> truncated = ReadBytes(catalogue);
    truncated.resize(truncated.size() / 2);
    TempDir halfFolder;
    WriteBytes(halfFolder.file("grabora_en.qm"), truncated);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    for (const std::string& from : {temp.path() + "/nothing-here", folder.path(), halfFolder.path()}) {
        EXPECT_EQ(LoadProgramTranslations(QString::fromStdString(from)), UiLanguage::English);
        EXPECT_EQ(Translated("内存溢出。"), "内存溢出。") << from;
        EXPECT_EQ(TranslatedText(kTextContext, "就绪"), QStringLiteral("就绪")) << from;
    }
}
