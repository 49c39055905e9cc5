/*
 * Drives the settings panel over a PanelTestDocument: its form geometry in dialog units, how it
 * mirrors and writes the document's options, which toggles rerun the picture pipeline, the
 * enabling rules between controls, the auto-save name chooser, its commands, and the preset list
 * backed by the settings library file. Open builds a fresh panel and discards the pipeline runs
 * and clipboard owners counted so far, so each test counts only what it causes. The library file
 * is removed before and after each test. Modal windows are answered by drivers created before the
 * action that opens them.
 */
#include "FileDialogDriver.h"
#include "ModalDriver.h"
#include "PanelTestDocument.h"

#include "app/CMainFrame.h"
#include "app/CPresetNameDlg.h"
#include "app/CSetingsView.h"
#include "app/DialogUnits.h"
#include "app/PresetLibraryFiles.h"
#include "codec/FileIo.h"
#include "settings/PresetOptions.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Called only for button rows, which all have a label, so it needs no null check.
QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The tests read, write and delete this file directly to check what the panel saves.
std::string SettingsLibrary() {
    return PresetLibraryPath(kSettingsLibraryName).toStdString();
}

// The name field shows the whole file, its middle left out when it is too long for the field,
// and the full path in its tooltip.
void ExpectShowsFile(const QLineEdit* field, const std::string& path) {
    const QString full = QString::fromStdString(path);
    EXPECT_EQ(field->toolTip(), full);
    const QString shown = field->text();
    if (shown == full) return;
    // gap is the position of the ellipsis (U+2026). It must be past the start, with the text
    // before it a prefix of the path, the text after it a suffix, and the whole fitting the
    // field's width.
    const qsizetype gap = shown.indexOf(QChar(0x2026));
    ASSERT_GT(gap, 0) << shown.toStdString();
    EXPECT_TRUE(full.startsWith(shown.left(gap))) << shown.toStdString();
    EXPECT_TRUE(full.endsWith(shown.mid(gap + 1))) << shown.toStdString();
    EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->width()) << shown.toStdString();
}

class SettingsPanelTest : public testing::Test {
protected:
    // std::remove fails harmlessly when the file is absent, so each test starts with no library.
    void SetUp() override { std::remove(SettingsLibrary().c_str()); }
    void TearDown() override {
        panel.reset();
        std::remove(SettingsLibrary().c_str());
    }
    // The panel over the document as it is now.
    CSetingsView& Open() {
        panel = std::make_unique<CSetingsView>(doc.document, nullptr);
        // Anything that building the panel triggered is discarded before the test acts.
        doc.TakeRuns();
        doc.clipboard.owners.clear();
        return *panel;
    }
    void Click(QAbstractButton* button) {
        ASSERT_TRUE(button->isEnabled());
        // The click lands 6 pixels in from the left at mid-height, on the box or the start of its
        // text rather than the middle of a wide label. The assert is there because a disabled
        // button would ignore the click.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // One run of the pipeline, owned by the panel.
    void ExpectOneRunByThePanel() {
        // A toggle that rebuilds the picture gives exactly one view update and one clipboard copy,
        // and the copy's owner must be the panel itself.
        EXPECT_EQ(doc.TakeRuns(), 1);
        ASSERT_EQ(doc.clipboard.owners.size(), 1u);
        EXPECT_EQ(doc.clipboard.owners[0], static_cast<const void*>(panel.get()));
        doc.clipboard.owners.clear();
    }

    TempDir temp;
    PanelTestDocument doc{temp.path()};
    std::unique_ptr<CSetingsView> panel;
};

TEST_F(SettingsPanelTest, FormHasEveryControlWithItsLabelAtItsPlace) {
    CSetingsView& view = Open();
    const DialogUnits units(DialogFont());
    // The form is 106 by 279 dialog units, and the width the panel reports is the form's width in
    // pixels.
    EXPECT_EQ(view.Form()->size(), units.Size(106, 279));
    EXPECT_EQ(view.MeasureFormWidth(), units.X(106));

    struct Row {
        QWidget* control;
        const char* label;
        QRect place;
    };
    const Row rows[] = {
        {view.RestoreBox(), "在捕捉后恢复窗口", {9, 18, 88, 10}},
        {view.ClipboardBox(), "自动发送到剪贴板", {9, 47, 84, 10}},
        {view.DiskBox(), "自动保存到磁盘上", {9, 58, 84, 10}},
        {view.ChooseNameButton(), "...", {79, 71, 16, 14}},
        {view.FilenameEdit(), nullptr, {16, 71, 59, 14}},
        {view.ShadowBox(), "添加阴影", {9, 133, 51, 10}},
        {view.BorderBox(), "添加边框", {9, 122, 51, 10}},
        {view.SharpenBox(), "锐化", {9, 168, 31, 10}},
        {view.SharpenSlider(), nullptr, {49, 169, 48, 9}},
        {view.ResizeBox(), "调整大小", {9, 216, 46, 10}},
        {view.ResizeSettingsButton(), "设置", {61, 214, 30, 14}},
        {view.DragBox(), "允许拖放", {9, 91, 74, 10}},
        {view.AdvancedButton(), "高级设置", {3, 256, 99, 15}},
        {view.FiltersBox(), "图像滤镜", {9, 183, 51, 10}},
        {view.FiltersSettingsButton(), "设置", {61, 181, 30, 14}},
        {view.ButonizeBox(), "按钮化", {9, 144, 51, 10}},
        {view.FeatherBox(), "羽毛化", {9, 156, 51, 10}},
    };
    for (const Row& row : rows) {
        // Each place is given in dialog units and converted to pixels with the dialog font's units
        // before comparing.
        EXPECT_EQ(row.control->geometry(),
                  units.Rect(row.place.x(), row.place.y(), row.place.width(), row.place.height()))
            << row.control->metaObject()->className() << " " << (row.label ? row.label : "");
        if (auto* button = qobject_cast<QAbstractButton*>(row.control)) {
            EXPECT_EQ(button->text(), Text(row.label));
        }
    }
    EXPECT_TRUE(view.FilenameEdit()->isReadOnly());
    EXPECT_EQ(view.SharpenSlider()->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(view.PresetList()->x(), units.X(3));
    EXPECT_EQ(view.PresetList()->y(), units.Y(237));

    QStringList groups;
    for (QGroupBox* group : view.Form()->findChildren<QGroupBox*>()) groups << group->title();
    groups.sort();
    // The group boxes lie behind the boxes they frame, so clicks reach the boxes.
    EXPECT_EQ(view.Form()->childAt(units.X(9) + 4, units.Y(47) + 4), view.ClipboardBox());
    // Both lists are sorted, so the order in which findChildren returns the group boxes does not
    // matter.
    QStringList titles{Text("窗口"), Text("图像"), Text("自动效果"), Text("自动调整大小")};
    titles.sort();
    EXPECT_EQ(groups, titles);
}

TEST_F(SettingsPanelTest, OpeningMirrorsTheDocumentAndAppliesTheEnablingRules) {
    doc.document.Restore = 0;
    doc.document.Clipboard = 1;
    doc.document.Disk = 1;
    doc.document.Filename = temp.file("shots/img7.png");
    doc.document.Feather = 1;
    doc.document.Shadow = 1;
    doc.document.Resize = 1;
    doc.document.Value = 63;
    // The options are set before Open, so the panel must take its initial state from the document.
    CSetingsView& view = Open();

    EXPECT_FALSE(view.RestoreBox()->isChecked());
    EXPECT_TRUE(view.ClipboardBox()->isChecked());
    EXPECT_TRUE(view.DiskBox()->isChecked());
    ExpectShowsFile(view.FilenameEdit(), temp.file("shots/img7.png"));
    EXPECT_TRUE(view.FilenameEdit()->isEnabled());
    EXPECT_TRUE(view.ChooseNameButton()->isEnabled());
    EXPECT_TRUE(view.ShadowBox()->isChecked());
    // Shadow keeps its check mark but is greyed because Feather is on; the same rule greys
    // Buttonize.
    EXPECT_FALSE(view.ShadowBox()->isEnabled());
    EXPECT_FALSE(view.ButonizeBox()->isEnabled());
    // Resize is on, so its settings button is enabled. PhotoFilter is off from the document setup,
    // so the filters button is not.
    EXPECT_TRUE(view.ResizeSettingsButton()->isEnabled());
    EXPECT_FALSE(view.FiltersSettingsButton()->isEnabled());
    EXPECT_EQ(view.SharpenSlider()->minimum(), 0);
    EXPECT_EQ(view.SharpenSlider()->maximum(), 100);
    EXPECT_EQ(view.SharpenSlider()->value(), 63);
    ASSERT_EQ(view.PresetList()->count(), 1);
    EXPECT_EQ(view.PresetList()->itemText(0), Text("--- 选择预设 ---"));
    EXPECT_EQ(doc.TakeRuns(), 0) << "opening the panel does not process";
}

// Which option each check box writes and whether the picture is rebuilt for it.
TEST_F(SettingsPanelTest, EachCheckBoxWritesItsOptionAndRebuildsThePictureWhereItShows) {
    struct Row {
        const char* name;
        std::function<QCheckBox*(CSetingsView&)> box;
        // A pointer to the option the box writes, read and compared through doc.document.
        int32_t CVistrelDoc::*option;
        bool processes;
    };
    const Row rows[] = {
        {"restore", &CSetingsView::RestoreBox, &CVistrelDoc::Restore, false},
        {"clipboard", &CSetingsView::ClipboardBox, &CVistrelDoc::Clipboard, false},
        {"disk", &CSetingsView::DiskBox, &CVistrelDoc::Disk, false},
        {"drag", &CSetingsView::DragBox, &CVistrelDoc::Drag, false},
        {"border", &CSetingsView::BorderBox, &CVistrelDoc::Border, true},
        {"shadow", &CSetingsView::ShadowBox, &CVistrelDoc::Shadow, true},
        {"sharpen", &CSetingsView::SharpenBox, &CVistrelDoc::Sharpen, true},
        {"buttonize", &CSetingsView::ButonizeBox, &CVistrelDoc::Butonize, true},
        {"feather", &CSetingsView::FeatherBox, &CVistrelDoc::Feather, true},
        {"filters", &CSetingsView::FiltersBox, &CVistrelDoc::PhotoFilter, true},
        {"resize", &CSetingsView::ResizeBox, &CVistrelDoc::Resize, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSetingsView& view = Open();
        // Each option is 0 or 1, so one click must flip it: a nonzero before gives 0.
        const int32_t before = doc.document.*(row.option);
        Click(row.box(view));
        EXPECT_EQ(doc.document.*(row.option), before ? 0 : 1);
        // Restore, clipboard, disk and drag do not change the picture, so they cause no run.
        if (row.processes) {
            ExpectOneRunByThePanel();
        } else {
            EXPECT_EQ(doc.TakeRuns(), 0);
        }
        // The second click restores the option, so the next row starts from the setup's state.
        Click(row.box(view));
        EXPECT_EQ(doc.document.*(row.option), before);
    }
}

TEST_F(SettingsPanelTest, BorderToggleShowsInThePictureAtOnce) {
    CSetingsView& view = Open();
    const int32_t width = doc.document.ProcessedWidth();
    Click(view.ShadowBox());
    // Turning the shadow on makes the processed picture 20 pixels wider, and the copy sent to the
    // clipboard has the new width.
    EXPECT_EQ(doc.document.ProcessedWidth(), width + 20) << "the shadow's margin";
    EXPECT_EQ(doc.clipboard.last.width, width + 20) << "the clipboard has the new picture";
}

TEST_F(SettingsPanelTest, EnablingRulesFollowEveryToggle) {
    CSetingsView& view = Open();
    // Disk is off in the setup, so this click turns it on and the second click turns it off.
    Click(view.DiskBox());
    EXPECT_TRUE(view.FilenameEdit()->isEnabled());
    EXPECT_TRUE(view.ChooseNameButton()->isEnabled());
    Click(view.DiskBox());
    EXPECT_FALSE(view.FilenameEdit()->isEnabled());
    EXPECT_FALSE(view.ChooseNameButton()->isEnabled());

    Click(view.ButonizeBox());
    // Feather on greys Buttonize and Shadow; turning it off enables both again, and Buttonize
    // keeps the value 1 set before.
    Click(view.FeatherBox());
    EXPECT_FALSE(view.ButonizeBox()->isEnabled());
    EXPECT_FALSE(view.ShadowBox()->isEnabled());
    EXPECT_TRUE(view.ButonizeBox()->isChecked()) << "the check mark stays while greyed";
    Click(view.FeatherBox());
    EXPECT_TRUE(view.ButonizeBox()->isEnabled());
    EXPECT_TRUE(view.ShadowBox()->isEnabled());
    EXPECT_EQ(doc.document.Butonize, 1);

    Click(view.FiltersBox());
    EXPECT_TRUE(view.FiltersSettingsButton()->isEnabled());
    Click(view.ResizeBox());
    EXPECT_TRUE(view.ResizeSettingsButton()->isEnabled());
    Click(view.FiltersBox());
    Click(view.ResizeBox());
    EXPECT_FALSE(view.FiltersSettingsButton()->isEnabled());
    EXPECT_FALSE(view.ResizeSettingsButton()->isEnabled());
    // No rule greys these controls, whatever the other toggles are.
    for (QWidget* always :
         std::initializer_list<QWidget*>{view.SharpenSlider(), view.PresetList(), view.AdvancedButton(),
                                         view.RestoreBox(), view.BorderBox(), view.FeatherBox()})
        EXPECT_TRUE(always->isEnabled());
}

TEST_F(SettingsPanelTest, ResizeToggleDropsTheStampsButKeepsTheCaption) {
    // The stamp's image path need not exist; only the stamp list is checked.
    doc.document.AddStamp(5, 5, "/nowhere/a.bmp");
    doc.document.CaptionOn = 1;
    CSetingsView& view = Open();
    Click(view.ResizeBox());
    EXPECT_TRUE(doc.document.Stamps().empty());
    EXPECT_EQ(doc.document.CaptionOn, 1);
    ExpectOneRunByThePanel();
}

TEST_F(SettingsPanelTest, SharpenSliderActsOnlyWhenAMoveEnds) {
    CSetingsView& view = Open();
    QSlider* slider = view.SharpenSlider();
    // While the slider is held down its moves are ignored. Releasing it at 70 writes Value once
    // and causes one run.
    slider->setSliderDown(true);
    slider->setSliderPosition(30);
    slider->setSliderPosition(70);
    EXPECT_EQ(doc.TakeRuns(), 0) << "nothing during the drag";
    slider->setSliderDown(false);
    EXPECT_EQ(doc.document.Value, 70);
    ExpectOneRunByThePanel();

    // A key step is a finished move on its own: 70 becomes 69 with one run.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(doc.document.Value, 69);
    ExpectOneRunByThePanel();
}

// Reset turns Clipboard and Drag on and the seven effects off, nine switches in all. Restore,
// Disk, the file name and the numeric options keep their values.
TEST_F(SettingsPanelTest, ResetSetsTheNineSwitchesAndLeavesEverythingElse) {
    DocumentOptions& o = doc.document;
    o.Restore = 0;
    o.Disk = 1;
    o.Clipboard = 0;
    o.Drag = 0;
    o.Border = o.Butonize = o.Feather = o.Shadow = o.Sharpen = o.Resize = o.PhotoFilter = 1;
    o.Value = 77;
    o.Percent = 33;
    o.IContrast = -40;
    o.JPG = 60;
    const std::string filename = o.Filename;
    CSetingsView& view = Open();
    doc.clipboard.owners.clear();

    // The command is queried before it is run, as the frame does before enabling it.
    ASSERT_EQ(view.QueryCommand(CommandId::ResetDefaults), CommandState::Enabled);
    view.RunCommand(CommandId::ResetDefaults);

    EXPECT_EQ(o.Clipboard, 1);
    EXPECT_EQ(o.Drag, 1);
    for (int32_t off : {o.Border, o.Butonize, o.Feather, o.Shadow, o.Sharpen, o.Resize, o.PhotoFilter})
        EXPECT_EQ(off, 0);
    EXPECT_EQ(o.Restore, 0);
    EXPECT_EQ(o.Disk, 1);
    EXPECT_EQ(o.Filename, filename);
    EXPECT_EQ(o.Value, 77);
    EXPECT_EQ(o.Percent, 33);
    EXPECT_EQ(o.IContrast, -40);
    EXPECT_EQ(o.JPG, 60);
    EXPECT_TRUE(view.ClipboardBox()->isChecked());
    EXPECT_TRUE(view.DragBox()->isChecked());
    EXPECT_FALSE(view.BorderBox()->isChecked());
    EXPECT_TRUE(view.DiskBox()->isChecked());
    // The boxes are refreshed and the enabling rules reapplied: filters and resize are off, so
    // their buttons are greyed, and feather is off, so shadow is enabled.
    EXPECT_FALSE(view.FiltersSettingsButton()->isEnabled());
    EXPECT_FALSE(view.ResizeSettingsButton()->isEnabled());
    EXPECT_TRUE(view.ShadowBox()->isEnabled());
    ExpectOneRunByThePanel();
}

TEST_F(SettingsPanelTest, DocumentRefreshShowsTheNextFileNameButKeepsTheCheckBoxes) {
    CSetingsView& view = Open();
    doc.document.Filename = temp.file("snap41.bmp");
    doc.document.Border = 1;
    // A document refresh rewrites only the name field; the check boxes keep the panel's own state,
    // so Border stays unchecked although the document now has it on.
    doc.document.UpdateAllViews();
    ExpectShowsFile(view.FilenameEdit(), temp.file("snap41.bmp"));
    EXPECT_FALSE(view.BorderBox()->isChecked());
}

TEST_F(SettingsPanelTest, ABareAutoSaveNameShowsThePicturesFolderItGoesTo) {
    // A name without a folder is shown inside the document's folder, which is temp.path() here.
    doc.document.Filename = "snap1.bmp";
    CSetingsView& view = Open();
    ExpectShowsFile(view.FilenameEdit(), temp.file("snap1.bmp"));
}

TEST_F(SettingsPanelTest, ChoosingTheAutoSaveNameFollowsTheNamingRule) {
    doc.document.Disk = 1;
    CSetingsView& view = Open();
    // The chooser returns Shot.JPG; the stored and shown name has the extension in lower case.
    FileDialogDriver chooser(ChooseFile(1, QString::fromStdString(temp.file("Shot.JPG"))));
    Click(view.ChooseNameButton());
    EXPECT_TRUE(chooser.shown);
    EXPECT_EQ(chooser.title, Text("将文件按递增顺序保存为 "));
    EXPECT_EQ(doc.document.Filename, temp.file("Shot.jpg"));
    ExpectShowsFile(view.FilenameEdit(), temp.file("Shot.jpg"));

    // Cancelling leaves the name as it was.
    FileDialogDriver cancelled(Cancel);
    Click(view.ChooseNameButton());
    EXPECT_TRUE(cancelled.shown);
    EXPECT_EQ(doc.document.Filename, temp.file("Shot.jpg"));
}

TEST_F(SettingsPanelTest, ClaimsExactlyItsCommands) {
    CSetingsView& view = Open();
    for (int id : {CommandId::ResetDefaults, CommandId::AddPreset, CommandId::DeletePreset, CommandId::AdvancedSettings,
                   CommandId::About})
        EXPECT_EQ(view.QueryCommand(id), CommandState::Enabled) << id;
    // Copy, Print, CaptureRegion and Exit are not the panel's; it answers NotHandled so they can
    // go elsewhere.
    for (int id : {CommandId::Print, CommandId::Copy, CommandId::CaptureRegion, CommandId::Exit})
        EXPECT_EQ(view.QueryCommand(id), CommandState::NotHandled) << id;
}

TEST_F(SettingsPanelTest, MainWindowHasThePanelOnTheLeftAndRoutesItsCommandsToIt) {
    // Built without a pane factory, so the frame makes the real settings panel.
    CMainFrame frame(doc.document);
    auto* view = qobject_cast<CSetingsView*>(frame.SettingsPane());
    ASSERT_NE(view, nullptr);
    doc.document.Border = 1;
    doc.document.Clipboard = 0;
    // The image pane has focus, yet ResetDefaults still reaches the settings panel and sets the
    // document's switches.
    frame.ImagePane()->setFocus();
    EXPECT_TRUE(frame.RouteCommand(CommandId::ResetDefaults));
    EXPECT_EQ(doc.document.Border, 0);
    EXPECT_EQ(doc.document.Clipboard, 1);
    EXPECT_EQ(frame.RoutedState(CommandId::About), CommandState::Enabled);
}

// ---- presets -----------------------------------------------------------------------------

// Names the next preset through the naming dialog (or cancels it).
std::unique_ptr<ModalDriver<CPresetNameDlg>> NamePreset(const QString& name, bool ok = true) {
    // The dialog must open with its default name; the driver replaces it and accepts or rejects.
    return std::make_unique<ModalDriver<CPresetNameDlg>>([name, ok](CPresetNameDlg& dialog) {
        EXPECT_EQ(dialog.NameEdit()->text(), Text("新增预设"));
        dialog.NameEdit()->setText(name);
        if (ok) dialog.accept();
        else dialog.reject();
    });
}

TEST_F(SettingsPanelTest, AddedPresetIsSavedAtOnceAndRecalledLater) {
    doc.document.Border = 1;
    doc.document.Value = 40;
    doc.document.Width = 640;
    CSetingsView& view = Open();

    auto naming = NamePreset(Text("边框"));
    // The preset is added to the list and written to the library at once; the list keeps the
    // placeholder selected.
    view.RunCommand(CommandId::AddPreset);
    ASSERT_TRUE(naming->shown);
    EXPECT_EQ(view.PresetList()->count(), 2);
    EXPECT_EQ(view.PresetList()->itemText(1), Text("边框"));
    EXPECT_EQ(view.PresetList()->currentIndex(), 0) << "the selection does not move";
    auto saved = LoadSettingsLibrary(SettingsLibrary());
    ASSERT_TRUE(saved && saved->entries.size() == 1);
    EXPECT_EQ(saved->entries[0].name, "边框");
    EXPECT_EQ(saved->entries[0].Border, 1);
    EXPECT_EQ(saved->entries[0].Value, 40);

    // Change everything, then recall: held options come back, the others stay, boxes follow.
    doc.document.Border = 0;
    doc.document.Value = 5;
    doc.document.Width = 10;
    doc.document.Restore = 0;
    doc.document.Drag = 0;
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand.
    view.PresetList()->setCurrentIndex(1);
    emit view.PresetList()->activated(1);
    // Border, Value and Width come back from the preset. Restore and Drag keep the changed values,
    // so the preset does not hold them.
    EXPECT_EQ(doc.document.Border, 1);
    EXPECT_EQ(doc.document.Value, 40);
    EXPECT_EQ(doc.document.Width, 640);
    EXPECT_EQ(doc.document.Restore, 0);
    EXPECT_EQ(doc.document.Drag, 0);
    EXPECT_TRUE(view.BorderBox()->isChecked());
    EXPECT_FALSE(view.RestoreBox()->isChecked()) << "refreshed from the document";
    EXPECT_FALSE(view.DragBox()->isChecked());
    EXPECT_EQ(view.SharpenSlider()->value(), 40);
    EXPECT_EQ(view.PresetList()->currentIndex(), 1);
    ExpectOneRunByThePanel();

    // Index 0 is the placeholder: choosing it changes no option and causes no run.
    emit view.PresetList()->activated(0);
    EXPECT_EQ(doc.TakeRuns(), 0) << "the placeholder recalls nothing";
}

TEST_F(SettingsPanelTest, CancelledNamingAddsNothing) {
    CSetingsView& view = Open();
    auto naming = NamePreset(Text("x"), false);
    view.RunCommand(CommandId::AddPreset);
    ASSERT_TRUE(naming->shown);
    EXPECT_EQ(view.PresetList()->count(), 1);
    // A cancelled name writes nothing, so no library file exists.
    EXPECT_FALSE(LoadSettingsLibrary(SettingsLibrary()));
}

TEST_F(SettingsPanelTest, PresetsComeFromTheLibraryAndDeletionRewritesIt) {
    SettingsPreset a = SettingsPresetFromOptions(doc.document, "甲");
    SettingsPreset b = a;
    b.name = "乙";
    // Duplicate entries are allowed: a, b, a gives four list items with the placeholder, and b at
    // index 2.
    ASSERT_TRUE(SaveSettingsLibrary(SettingsLibrary(), {a, b, a}));
    CSetingsView& view = Open();
    ASSERT_EQ(view.PresetList()->count(), 4);
    EXPECT_EQ(view.PresetList()->itemText(2), Text("乙"));

    // The placeholder selected: nothing happens, the file is not rewritten.
    std::remove(SettingsLibrary().c_str());
    view.RunCommand(CommandId::DeletePreset);
    EXPECT_EQ(view.PresetList()->count(), 4);
    EXPECT_FALSE(LoadSettingsLibrary(SettingsLibrary()));

    view.PresetList()->setCurrentIndex(2);
    // Deleting index 2 removes only that entry, moves the selection back to the placeholder and
    // rewrites the file with the two remaining entries, both named the same.
    view.RunCommand(CommandId::DeletePreset);
    EXPECT_EQ(view.PresetList()->count(), 3);
    EXPECT_EQ(view.PresetList()->currentIndex(), 0);
    auto saved = LoadSettingsLibrary(SettingsLibrary());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->entries.size(), 2u);
    EXPECT_EQ(saved->entries[0].name, "甲");
    EXPECT_EQ(saved->entries[1].name, "甲");
}

TEST_F(SettingsPanelTest, DamagedLibraryKeepsItsCompleteEntries) {
    std::vector<uint8_t> bytes = SerializeSettingsLibrary(
        {SettingsPresetFromOptions(doc.document, "one"), SettingsPresetFromOptions(doc.document, "two")});
    // Cutting the last 10 bytes damages the second entry, so only one preset follows the
    // placeholder.
    bytes.resize(bytes.size() - 10);
    int error = 0;
    ASSERT_TRUE(WriteWholeFile(SettingsLibrary(), bytes, error));
    CSetingsView& view = Open();
    ASSERT_EQ(view.PresetList()->count(), 2);
    EXPECT_EQ(view.PresetList()->itemText(1), "one");
}

}  // namespace
