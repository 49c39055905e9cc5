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
#include "platform/QtProfileStore.h"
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
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kStartTrayName = "StartTray";
constexpr const char* kAllScreensName = "AllScreens";

// The field's text: the whole path when it fits, else its middle left out, so the folder's start
// and the numbered name both stay in sight.
QString ElidedForField(const QString& path, const QLineEdit* field) {
    // The frame and the field's own margins take a few pixels on each side.
    constexpr int kFramePixels = 8;
    const QMargins margins = field->textMargins();
    const int width = field->contentsRect().width() - margins.left() - margins.right() - kFramePixels;
    return field->fontMetrics().elidedText(path, Qt::ElideMiddle, width);
}

int32_t Checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

CSetingsView::CSetingsView(CVistrelDoc& document, QWidget* parent) : QScrollArea(parent), document_(document) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    CreateForm();
    ConnectHandlers();
    OnInitialUpdate();
    document_.AddObserver(this);
}

CSetingsView::~CSetingsView() {
    document_.RemoveObserver(this);
}

int CSetingsView::MeasureFormWidth() const {
    return Form()->width();
}

void CSetingsView::CreateForm() {
    auto* form = new QWidget;
    DialogLayout layout(form, kFormWidth, kFormHeight);
    layout.Group(Texts::tr("窗口"), 3, 7, 99, 26);
    restoreBox_ = layout.CheckBox(Texts::tr("在捕捉后恢复窗口"), 9, 18, 88, 10);
    clipboardBox_ = layout.CheckBox(Texts::tr("自动发送到剪贴板"), 9, 47, 84, 10);
    layout.Group(Texts::tr("图像"), 3, 36, 99, 71);
    diskBox_ = layout.CheckBox(Texts::tr("自动保存到磁盘上"), 9, 58, 84, 10);
    chooseName_ = layout.Button(QStringLiteral("..."), 79, 71, 16, 14);
    filenameEdit_ = layout.Edit(16, 71, 59, 14);
    filenameEdit_->setReadOnly(true);
    layout.Group(Texts::tr("自动效果"), 3, 111, 99, 88);
    shadowBox_ = layout.CheckBox(Texts::tr("添加阴影"), 9, 133, 51, 10);
    borderBox_ = layout.CheckBox(Texts::tr("添加边框"), 9, 122, 51, 10);
    sharpenBox_ = layout.CheckBox(Texts::tr("锐化"), 9, 168, 31, 10);
    sharpenSlider_ = layout.Slider(49, 169, 48, 9);
    sharpenSlider_->setTickPosition(QSlider::NoTicks);
    layout.Group(Texts::tr("自动调整大小"), 3, 202, 99, 30);
    resizeBox_ = layout.CheckBox(Texts::tr("调整大小"), 9, 216, 46, 10);
    resizeSettings_ = layout.Button(Texts::tr("设置"), 61, 214, 30, 14);
    dragBox_ = layout.CheckBox(Texts::tr("允许拖放"), 9, 91, 74, 10);
    advanced_ = layout.Button(Texts::tr("高级设置"), 3, 256, 99, 15);
    filtersBox_ = layout.CheckBox(Texts::tr("图像滤镜"), 9, 183, 51, 10);
    filtersSettings_ = layout.Button(Texts::tr("设置"), 61, 181, 30, 14);
    presetList_ = layout.DropDown(3, 237, 99, 131);
    butonizeBox_ = layout.CheckBox(Texts::tr("按钮化"), 9, 144, 51, 10);
    featherBox_ = layout.CheckBox(Texts::tr("羽毛化"), 9, 156, 51, 10);
    setWidget(form);
}

void CSetingsView::ConnectHandlers() {
    for (QCheckBox* box : {restoreBox_, clipboardBox_, dragBox_})
        connect(box, &QCheckBox::clicked, this, &CSetingsView::OnOutputSwitch);
    connect(diskBox_, &QCheckBox::clicked, this, &CSetingsView::OnDiskSwitch);
    for (QCheckBox* box : {borderBox_, shadowBox_, sharpenBox_, butonizeBox_})
        connect(box, &QCheckBox::clicked, this, &CSetingsView::OnEffectSwitch);
    connect(featherBox_, &QCheckBox::clicked, this, &CSetingsView::OnFeatherSwitch);
    connect(filtersBox_, &QCheckBox::clicked, this, &CSetingsView::OnFiltersSwitch);
    connect(resizeBox_, &QCheckBox::clicked, this, &CSetingsView::OnResizeSwitch);
    OnEndOfMove(sharpenSlider_, this, [this] { OnSharpenMoved(); });
    connect(resizeSettings_, &QPushButton::clicked, this, &CSetingsView::OnResizeSettings);
    connect(filtersSettings_, &QPushButton::clicked, this, &CSetingsView::OnFiltersSettings);
    connect(advanced_, &QPushButton::clicked, this, &CSetingsView::OnAdvancedSettings);
    connect(chooseName_, &QPushButton::clicked, this, &CSetingsView::OnChooseName);
    connect(presetList_, &QComboBox::activated, this, &CSetingsView::OnPresetChosen);
}

void CSetingsView::OnInitialUpdate() {
    LoadPresets();
    LoadMembersFromDocument();
    ApplyEnablingRules();
    sharpenSlider_->setRange(0, kSharpenMaximum);
    WriteForm();
}

void CSetingsView::LoadPresets() {
    presetList_->clear();
    presets_.clear();
    presetList_->addItem(Texts::tr(kPresetPlaceholderText));
    // A missing file is an empty library; a damaged one gives its complete entries.
    if (auto library = LoadSettingsLibrary(PresetLibraryPath(kSettingsLibraryName).toStdString()))
        presets_ = std::move(library->entries);
    for (const SettingsPreset& preset : presets_) presetList_->addItem(QString::fromStdString(preset.name));
    presetList_->setCurrentIndex(0);
}

void CSetingsView::LoadMembersFromDocument() {
    Restore = document_.Restore;
    Clipboard = document_.Clipboard;
    Disk = document_.Disk;
    FileName = QString::fromStdString(document_.AutoSavePath());
    Border = document_.Border;
    Shadow = document_.Shadow;
    Sharpen = document_.Sharpen;
    Resize = document_.Resize;
    Drag = document_.Drag;
    PhotoFilter = document_.PhotoFilter;
    Butonize = document_.Butonize;
    Feather = document_.Feather;
}

void CSetingsView::ReadForm() {
    Restore = Checked(restoreBox_);
    Clipboard = Checked(clipboardBox_);
    Disk = Checked(diskBox_);
    Border = Checked(borderBox_);
    Shadow = Checked(shadowBox_);
    Sharpen = Checked(sharpenBox_);
    Resize = Checked(resizeBox_);
    Drag = Checked(dragBox_);
    PhotoFilter = Checked(filtersBox_);
    Butonize = Checked(butonizeBox_);
    Feather = Checked(featherBox_);
}

void CSetingsView::WriteForm() {
    restoreBox_->setChecked(Restore != 0);
    clipboardBox_->setChecked(Clipboard != 0);
    diskBox_->setChecked(Disk != 0);
    const QString shown = ElidedForField(FileName, filenameEdit_);
    filenameEdit_->setText(shown);
    filenameEdit_->setToolTip(FileName);
    // Should the field still be too narrow, the end of the name, where the number is, stays in sight.
    filenameEdit_->setCursorPosition(int(shown.size()));
    borderBox_->setChecked(Border != 0);
    shadowBox_->setChecked(Shadow != 0);
    sharpenBox_->setChecked(Sharpen != 0);
    resizeBox_->setChecked(Resize != 0);
    dragBox_->setChecked(Drag != 0);
    filtersBox_->setChecked(PhotoFilter != 0);
    butonizeBox_->setChecked(Butonize != 0);
    featherBox_->setChecked(Feather != 0);
    const QSignalBlocker quiet(sharpenSlider_);
    sharpenSlider_->setValue(document_.Value);
}

void CSetingsView::ApplyEnablingRules() {
    filenameEdit_->setEnabled(Disk != 0);
    chooseName_->setEnabled(Disk != 0);
    // The pipeline skips buttonize and shadow on a feathered picture.
    butonizeBox_->setEnabled(Feather == 0);
    shadowBox_->setEnabled(Feather == 0);
    filtersSettings_->setEnabled(PhotoFilter != 0);
    resizeSettings_->setEnabled(Resize != 0);
}

void CSetingsView::Apply() {
    document_.Process(Sender());
}

void CSetingsView::OnOutputSwitch() {
    ReadForm();
    document_.Restore = Restore;
    document_.Clipboard = Clipboard;
    document_.Drag = Drag;
}

void CSetingsView::OnDiskSwitch() {
    ReadForm();
    document_.Disk = Disk;
    ApplyEnablingRules();
}

void CSetingsView::OnEffectSwitch() {
    ReadForm();
    document_.Border = Border;
    document_.Shadow = Shadow;
    document_.Sharpen = Sharpen;
    document_.Butonize = Butonize;
    Apply();
}

void CSetingsView::OnFeatherSwitch() {
    ReadForm();
    ApplyEnablingRules();
    document_.Feather = Feather;
    Apply();
}

void CSetingsView::OnFiltersSwitch() {
    ReadForm();
    ApplyEnablingRules();
    document_.PhotoFilter = PhotoFilter;
    Apply();
}

// Stamp positions belong to the old size, so the stamps go; the caption is laid out anew.
void CSetingsView::OnResizeSwitch() {
    ReadForm();
    ApplyEnablingRules();
    document_.Resize = Resize;
    document_.ClearAnnotations(true);
    Apply();
}

void CSetingsView::OnSharpenMoved() {
    ReadForm();
    document_.Value = sharpenSlider_->value();
    Apply();
}

void CSetingsView::OnResizeSettings() {
    ReadForm();
    CResizeDlg dialog(this);
    dialog.Mode = document_.Type;
    dialog.Percent = uint32_t(document_.Percent);
    dialog.Width = uint32_t(document_.Width);
    dialog.Height = uint32_t(document_.Height);
    dialog.Filter = document_.Filter;
    if (dialog.exec() != QDialog::Accepted) return;
    document_.Type = dialog.Mode;
    document_.Percent = int32_t(dialog.Percent);
    document_.Width = int32_t(dialog.Width);
    document_.Height = int32_t(dialog.Height);
    document_.Filter = dialog.Filter;
    Apply();
}

// The dialog previews into the document; Cancel puts the values from before it back.
void CSetingsView::OnFiltersSettings() {
    ReadForm();
    const FilterValues before = FilterValuesFromOptions(document_);
    CImageFiltersDlg dialog(document_, PresetLibraryPath(kFilterLibraryName), this);
    dialog.Values = before;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    RecallFilterValues(accepted ? dialog.Values : before, document_);
    Apply();
}

void CSetingsView::OnAdvancedSettings() {
    ReadForm();
    QtProfileStore store;
    CAdvancedSettingsDlg dialog(this);
    dialog.JPG = uint32_t(document_.JPG);
    dialog.DragType = document_.DragType;
    dialog.StartTray = store.GetInt(kSettingsSection, kStartTrayName, 0);
    dialog.Autostart = ReadAutostartSetting(store);
    dialog.Wait = uint32_t(document_.Wait);
    dialog.Shade = document_.Shade;
    dialog.AllScreens = store.GetInt(kSettingsSection, kAllScreensName, 0);
    dialog.Notify = document_.Notify;
    dialog.BackColor = uint32_t(document_.BackColor);
    if (dialog.exec() != QDialog::Accepted) return;
    document_.JPG = int32_t(dialog.JPG);
    document_.DragType = dialog.DragType;
    document_.Wait = int32_t(dialog.Wait);
    document_.Shade = dialog.Shade;
    document_.Notify = dialog.Notify;
    document_.BackColor = int32_t(dialog.BackColor);
    store.WriteInt(kSettingsSection, kStartTrayName, dialog.StartTray);
    QtMessageSink messages;
    messages.SetParentWindow(window());
    ApplyAutostartSetting(dialog.Autostart != 0, store, messages);
    store.WriteInt(kSettingsSection, kAllScreensName, dialog.AllScreens);
    Apply();
}

void CSetingsView::OnChooseName() {
    ReadForm();
    if (!ChooseAutoSaveName(document_, this)) return;
    FileName = QString::fromStdString(document_.AutoSavePath());
    WriteForm();
}

void CSetingsView::OnPresetChosen(int index) {
    if (index < 1 || size_t(index) > presets_.size()) return;
    RecallSettingsPreset(presets_[size_t(index) - 1], document_);
    LoadMembersFromDocument();
    ApplyEnablingRules();
    WriteForm();
    Apply();
}

void CSetingsView::AddPreset() {
    ReadForm();
    CPresetNameDlg naming(this);
    if (naming.exec() != QDialog::Accepted) return;
    presets_.push_back(SettingsPresetFromOptions(document_, naming.Name.toStdString()));
    presetList_->addItem(naming.Name);
    SavePresets();
}

void CSetingsView::DeletePreset() {
    const int index = presetList_->currentIndex();
    if (index < 1 || size_t(index) > presets_.size()) return;
    presets_.erase(presets_.begin() + (index - 1));
    presetList_->removeItem(index);
    presetList_->setCurrentIndex(0);
    SavePresets();
}

void CSetingsView::SavePresets() {
    const QString path = PresetLibraryPath(kSettingsLibraryName);
    if (!SaveSettingsLibrary(path.toStdString(), presets_)) ReportPresetLibraryNotSaved(this, path);
}

// Only the nine output and effect switches; the amounts, the dialogs' options and the presets
// keep their values.
void CSetingsView::ResetDefaults() {
    ReadForm();
    ResetToDefaults(document_);
    LoadMembersFromDocument();
    ApplyEnablingRules();
    WriteForm();
    Apply();
}

void CSetingsView::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CSetingsView::OnDocumentUpdated() {
    ReadForm();
    FileName = QString::fromStdString(document_.AutoSavePath());
    WriteForm();
}

CommandState CSetingsView::QueryCommand(int id) const {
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
        case CommandId::AdvancedSettings: OnAdvancedSettings(); break;
        case CommandId::About: ShowAbout(); break;
        default: break;
    }
}
