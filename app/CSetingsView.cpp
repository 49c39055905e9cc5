/*
 * Builds the settings panel as a form of check boxes, buttons, a slider and a preset drop-down
 * inside a scroll area, and keeps it in step with the document. Each switch row pairs a check box
 * with a document option and a set of reaction flags, so one click handler writes the option and
 * then enables controls, drops annotations or reprocesses the picture as the flags say. The
 * resize, filter and advanced dialogs copy document values in and write them back after OK, and a
 * recalled preset or a reset rewrites the whole form from the document. The frame reaches the
 * panel's commands through QueryCommand and RunCommand, and document updates refresh the file name
 * field.
 */
#include "app/CSetingsView.h"

#include "app/AutoSaveNameDialog.h"
#include "app/AutostartSetting.h"
#include "app/CAboutDlg.h"
#include "app/CAdvancedSettingsDlg.h"
#include "app/CImageFiltersDlg.h"
#include "app/CPresetNameDlg.h"
#include "app/CResizeDlg.h"
#include "app/DialogLayout.h"
#include "app/EndOfMove.h"
#include "app/PresetLibraryFiles.h"
#include "app/QtMessageSink.h"
#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "settings/PresetOptions.h"
#include "shell/CommandIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

constexpr int kFormWidth = 106;
constexpr int kFormHeight = 279;
constexpr int kSharpenMaximum = 100;

// The field's text: the whole path when it fits, else its middle left out, so the folder's start
// and the numbered name both stay in sight.
QString ElidedForField(const QString& path, const QLineEdit* field) {
    // The frame and the field's own margins take a few pixels on each side.
    constexpr int kFramePixels = 8;
    const QMargins margins = field->textMargins();
    // The room left for text: a field 120 pixels wide inside, with 2-pixel margins on each side,
    // leaves 120 - 2 - 2 - 8 = 108 pixels.
    const int width = field->contentsRect().width() - margins.left() - margins.right() - kFramePixels;
    return field->fontMetrics().elidedText(path, Qt::ElideMiddle, width);
}

}  // namespace

CSetingsView::CSetingsView(CVistrelDoc& document, QWidget* parent) : QScrollArea(parent), document_(document) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    CreateForm();
    ConnectHandlers();
    LoadPresets();
    // Set before WriteForm so the stored amount is not clamped to the slider's default 0 to 99
    // range; a stored 100 would otherwise show as 99.
    sharpenSlider_->setRange(0, kSharpenMaximum);
    WriteForm();
    document_.AddObserver(this);
}

CSetingsView::~CSetingsView() {
    document_.RemoveObserver(this);
}

int CSetingsView::MeasureFormWidth() const {
    return Form()->width();
}

// Each check box is created and given its option in one place; the creation order is the tab order.
void CSetingsView::CreateForm() {
    using O = DocumentOptions;
    // The form gets all its controls first and is handed to the scroll area by setWidget at the
    // end.
    auto* form = new QWidget;
    DialogLayout layout(form, kFormWidth, kFormHeight);
    layout.Group(Texts::tr("窗口"), 3, 7, 99, 26);
    restoreBox_ = AddSwitch(layout.CheckBox(Texts::tr("在捕捉后恢复窗口"), 9, 18, 88, 10), &O::Restore, kOptionOnly);
    clipboardBox_ =
        AddSwitch(layout.CheckBox(Texts::tr("自动发送到剪贴板"), 9, 47, 84, 10), &O::Clipboard, kOptionOnly);
    layout.Group(Texts::tr("图像"), 3, 36, 99, 71);
    // Disk only enables or disables the name field and its button; the picture is not rebuilt.
    diskBox_ = AddSwitch(layout.CheckBox(Texts::tr("自动保存到磁盘上"), 9, 58, 84, 10), &O::Disk, kEnablesControls);
    chooseName_ = layout.Button(QStringLiteral("..."), 79, 71, 16, 14);
    filenameEdit_ = layout.Edit(16, 71, 59, 14);
    filenameEdit_->setReadOnly(true);
    layout.Group(Texts::tr("自动效果"), 3, 111, 99, 88);
    shadowBox_ = AddSwitch(layout.CheckBox(Texts::tr("添加阴影"), 9, 133, 51, 10), &O::Shadow, kRebuildsPicture);
    borderBox_ = AddSwitch(layout.CheckBox(Texts::tr("添加边框"), 9, 122, 51, 10), &O::Border, kRebuildsPicture);
    sharpenBox_ = AddSwitch(layout.CheckBox(Texts::tr("锐化"), 9, 168, 31, 10), &O::Sharpen, kRebuildsPicture);
    sharpenSlider_ = layout.Slider(49, 169, 48, 9);
    sharpenSlider_->setTickPosition(QSlider::NoTicks);
    layout.Group(Texts::tr("自动调整大小"), 3, 202, 99, 30);
    // Resize carries all three reactions: its settings button follows it, the annotations are
    // cleared, and the picture is rebuilt.
    resizeBox_ = AddSwitch(layout.CheckBox(Texts::tr("调整大小"), 9, 216, 46, 10), &O::Resize,
                           kEnablesControls | kDropsStamps | kRebuildsPicture);
    resizeSettings_ = layout.Button(Texts::tr("设置"), 61, 214, 30, 14);
    dragBox_ = AddSwitch(layout.CheckBox(Texts::tr("允许拖放"), 9, 91, 74, 10), &O::Drag, kOptionOnly);
    advanced_ = layout.Button(Texts::tr("高级设置"), 3, 256, 99, 15);
    filtersBox_ = AddSwitch(layout.CheckBox(Texts::tr("图像滤镜"), 9, 183, 51, 10), &O::PhotoFilter,
                            kEnablesControls | kRebuildsPicture);
    filtersSettings_ = layout.Button(Texts::tr("设置"), 61, 181, 30, 14);
    presetList_ = layout.DropDown(3, 237, 99, 131);
    butonizeBox_ = AddSwitch(layout.CheckBox(Texts::tr("按钮化"), 9, 144, 51, 10), &O::Butonize, kRebuildsPicture);
    // Feather enables controls because ApplyEnablingRules turns buttonize and shadow off while it
    // is on.
    featherBox_ = AddSwitch(layout.CheckBox(Texts::tr("羽毛化"), 9, 156, 51, 10), &O::Feather,
                            kEnablesControls | kRebuildsPicture);
    setWidget(form);
}

QCheckBox* CSetingsView::AddSwitch(QCheckBox* box, int32_t DocumentOptions::*option, unsigned reactions) {
    switches_.push_back({box, option, reactions});
    return box;
}

void CSetingsView::ConnectHandlers() {
    // Each lambda captures an index, not a row pointer, so it still finds its row after the vector
    // grows.
    for (size_t i = 0; i < switches_.size(); ++i)
        connect(switches_[i].box, &QCheckBox::clicked, this, [this, i] { OnSwitch(switches_[i]); });
    OnEndOfMove(sharpenSlider_, this, [this] { OnSharpenMoved(); });
    connect(resizeSettings_, &QPushButton::clicked, this, &CSetingsView::OnResizeSettings);
    connect(filtersSettings_, &QPushButton::clicked, this, &CSetingsView::OnFiltersSettings);
    connect(advanced_, &QPushButton::clicked, this, &CSetingsView::OnAdvancedSettings);
    connect(chooseName_, &QPushButton::clicked, this, &CSetingsView::OnChooseName);
    // activated fires only on a user's choice, not on setCurrentIndex, so LoadPresets and
    // DeletePreset going back to entry 0 recall no preset.
    connect(presetList_, &QComboBox::activated, this, &CSetingsView::OnPresetChosen);
}

void CSetingsView::LoadPresets() {
    presetList_->clear();
    presets_.clear();
    // Entry 0 is the placeholder, so list entry i + 1 holds presets_[i]; the handlers subtract
    // one.
    presetList_->addItem(Texts::tr(kPresetPlaceholderText));
    // A missing file is an empty library; a damaged one gives its complete entries.
    if (auto library = LoadSettingsLibrary(PresetLibraryPath(kSettingsLibraryName).toStdString()))
        presets_ = std::move(library->entries);
    for (const SettingsPreset& preset : presets_) presetList_->addItem(QString::fromStdString(preset.name));
    presetList_->setCurrentIndex(0);
}

// The whole form from the document, for the changes that touch many options at once.
void CSetingsView::WriteForm() {
    // setChecked does not emit clicked, so writing the boxes runs no OnSwitch and no reprocessing.
    for (const PanelSwitch& row : switches_) row.box->setChecked(document_.*row.option != 0);
    ShowFileName();
    // Signals stay blocked until the function returns, so setting the amount is not taken as a
    // user's move.
    const QSignalBlocker quiet(sharpenSlider_);
    sharpenSlider_->setValue(document_.Value);
    ApplyEnablingRules();
}

// The whole path, shortened in the middle when the field is narrow, and in full in its tooltip.
void CSetingsView::ShowFileName() {
    const QString path = QString::fromStdString(document_.AutoSavePath());
    const QString shown = ElidedForField(path, filenameEdit_);
    filenameEdit_->setToolTip(path);
    // An unchanged text is not set again, which leaves the field's cursor where it is.
    if (filenameEdit_->text() == shown) return;
    filenameEdit_->setText(shown);
    // Should the field still be too narrow, the end of the name, where the number is, stays in sight.
    filenameEdit_->setCursorPosition(int(shown.size()));
}

void CSetingsView::ApplyEnablingRules() {
    filenameEdit_->setEnabled(document_.Disk != 0);
    chooseName_->setEnabled(document_.Disk != 0);
    // The pipeline skips buttonize and shadow on a feathered picture.
    butonizeBox_->setEnabled(document_.Feather == 0);
    shadowBox_->setEnabled(document_.Feather == 0);
    filtersSettings_->setEnabled(document_.PhotoFilter != 0);
    resizeSettings_->setEnabled(document_.Resize != 0);
}

// Every rebuild the panel asks for goes through this one call with Sender().
void CSetingsView::Apply() {
    document_.Process(Sender());
}

void CSetingsView::OnSwitch(const PanelSwitch& change) {
    // Only 0 or 1 is stored, whatever the option held before.
    document_.*change.option = change.box->isChecked() ? 1 : 0;
    if (change.reactions & kEnablesControls) ApplyEnablingRules();
    if (change.reactions & kDropsStamps) document_.ClearAnnotations(true);  // the caption is laid out anew
    // The rebuild comes last, after the option, the enabled controls and the annotations are
    // updated.
    if (change.reactions & kRebuildsPicture) Apply();
}

void CSetingsView::OnSharpenMoved() {
    // The 0 to 100 slider value is stored as it is, then the picture is rebuilt.
    document_.Value = sharpenSlider_->value();
    Apply();
}

void CSetingsView::OnResizeSettings() {
    CResizeDlg dialog(this);
    dialog.Values = document_.Resizing();
    // Cancel leaves the document's resize options as they were and skips the rebuild.
    if (dialog.exec() != QDialog::Accepted) return;
    document_.Resizing() = dialog.Values;
    Apply();
}

// The dialog previews into the document; Cancel puts the values from before it back.
void CSetingsView::OnFiltersSettings() {
    const ToneFilterOptions before = document_.ToneFilters();
    CImageFiltersDlg dialog(document_, PresetLibraryPath(kFilterLibraryName), this);
    dialog.Values = before;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Written after either button because the preview has changed the document; Apply then
    // rebuilds with the kept values.
    document_.ToneFilters() = accepted ? dialog.Values : before;
    Apply();
}

// The login entry is changed by its own code, which decides what the Autostart option becomes.
void CSetingsView::OnAdvancedSettings() {
    CAdvancedSettingsDlg dialog(this);
    dialog.Values = document_.Program();
    if (dialog.exec() != QDialog::Accepted) return;
    ProgramOptions chosen = dialog.Values;
    // The dialog's Autostart choice is not copied here; it goes to ApplyAutostartSetting below as
    // the wanted state.
    chosen.Autostart = document_.Autostart;
    document_.Program() = chosen;
    QtMessageSink messages;
    // Messages from changing the login entry are parented to the main window.
    messages.SetParentWindow(window());
    ApplyAutostartSetting(dialog.Values.Autostart != 0, document_.Autostart, messages);
    // With a history port attached, its limits are applied again from the new options; without one
    // this step is skipped.
    if (HistoryPort* history = document_.Ports().history) history->ApplyLimits(document_);
    Apply();
}

void CSetingsView::OnChooseName() {
    // The field is refreshed only when a name was chosen.
    if (ChooseAutoSaveName(document_, this)) ShowFileName();
}

void CSetingsView::OnPresetChosen(int index) {
    // The placeholder and indices past the list are ignored; with three presets, entries 1 to 3
    // recall presets_[0] to presets_[2].
    if (index < 1 || size_t(index) > presets_.size()) return;
    RecallSettingsPreset(presets_[size_t(index) - 1], document_);
    // WriteForm before Apply so the form shows the recalled options, which touch many switches at
    // once.
    WriteForm();
    Apply();
}

void CSetingsView::AddPreset() {
    CPresetNameDlg naming(this);
    if (naming.exec() != QDialog::Accepted) return;
    // Takes a snapshot of the document's current options under the typed name, even an empty name
    // or one already in the list.
    presets_.push_back(SettingsPresetFromOptions(document_, naming.Name.toStdString()));
    presetList_->addItem(naming.Name);
    // The library file is written again on each add or delete.
    SavePresets();
}

void CSetingsView::DeletePreset() {
    const int index = presetList_->currentIndex();
    if (index < 1 || size_t(index) > presets_.size()) return;
    // presets_ and the list shrink together so entry i + 1 still holds presets_[i].
    presets_.erase(presets_.begin() + (index - 1));
    presetList_->removeItem(index);
    // Selection goes back to the placeholder rather than to the preset that moved into the removed
    // position.
    presetList_->setCurrentIndex(0);
    SavePresets();
}

void CSetingsView::SavePresets() {
    const QString path = PresetLibraryPath(kSettingsLibraryName);
    // A failed write keeps the list in memory; the user is told the file's path.
    if (!SaveSettingsLibrary(path.toStdString(), presets_)) ReportPresetLibraryNotSaved(this, path);
}

// Only the nine output and effect switches; the amounts, the dialogs' options and the presets
// keep their values.
void CSetingsView::ResetDefaults() {
    ResetToDefaults(document_);
    WriteForm();
    Apply();
}

void CSetingsView::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CSetingsView::OnDocumentUpdated() {
    // Document updates can change the auto-save path, so only the name field is refreshed here;
    // the other controls change only through WriteForm.
    ShowFileName();
}

CommandState CSetingsView::QueryCommand(int id) const {
    // Five commands are claimed here; any other id returns NotHandled.
    switch (id) {
        case CommandId::ResetDefaults:
        case CommandId::AddPreset:
        case CommandId::DeletePreset:
        case CommandId::AdvancedSettings:
        case CommandId::About: return CommandState::Enabled;
        default: return CommandState::NotHandled;
    }
}

void CSetingsView::RunCommand(int id) {
    switch (id) {
        case CommandId::ResetDefaults: ResetDefaults(); break;
        case CommandId::AddPreset: AddPreset(); break;
        case CommandId::DeletePreset: DeletePreset(); break;
        // The command opens the same dialog as the panel's button.
        case CommandId::AdvancedSettings: OnAdvancedSettings(); break;
        case CommandId::About: ShowAbout(); break;
        default: break;
    }
}
