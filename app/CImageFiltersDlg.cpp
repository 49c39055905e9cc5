/*
 * Runs the image filters dialog over the document's tone filters, previewing each change at once.
 * Values is the working set: ReadControls copies the checkboxes and gamma field into it, the
 * slider handler copies the amounts, and Preview hands it to the document's ToneFilters and calls
 * Process. The dialog must be shown through exec, which first writes the controls, loads the
 * preset library from libraryPath_ and positions the sliders. Presets live in presets_, with list
 * item i standing for entry i - 1 after the placeholder. The library file is written only from
 * accept.
 */
#include "app/CImageFiltersDlg.h"

#include "app/CPresetNameDlg.h"
#include "app/DialogLayout.h"
#include "app/EndOfMove.h"
#include "app/NumberFields.h"
#include "app/PresetLibraryFiles.h"
#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "shell/GammaSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

constexpr const char* kPresetPlaceholder = QT_TRANSLATE_NOOP("Grabora", "--- 选择预设 ---");
// Contrast and brightness run from -127 to 127 on sliders from 0 to 254.
constexpr int kSignedSliderOffset = 127;
// Example: a contrast of -20 sits at position 107, and a contrast of 127 at 254.
constexpr int kSignedSliderMaximum = 254;
// Boost runs from 0 to 255 with no offset.
constexpr int kBoostSliderMaximum = 255;
constexpr int kAmountTickInterval = 64;

void SetUpSlider(QSlider* slider, int maximum, int tickInterval) {
    slider->setRange(0, maximum);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setTickInterval(tickInterval);
    // A page step is a tenth of the range: 25 for contrast and brightness, and also 25 for boost.
    slider->setPageStep(std::max(1, maximum / 10));
}

void SetChecked(QCheckBox* box, int32_t value) {
    box->setChecked(value != 0);
}

int32_t Checked(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

}  // namespace

CImageFiltersDlg::CImageFiltersDlg(CVistrelDoc& document, const QString& libraryPath, QWidget* parent)
    : QDialog(parent), document_(document), libraryPath_(libraryPath) {
    setWindowTitle(Texts::tr("图像滤镜"));
    CreateControls();
}

void CImageFiltersDlg::CreateControls() {
    DialogLayout layout(this, 171, 211);
    layout.OkCancel(this, 32, 189, 89, 189, 50, 16);

    contrastBox_ = layout.CheckBox(Texts::tr("对比度"), 7, 139, 41, 10);
    contrastSlider_ = layout.Slider(64, 134, 100, 18);
    brightBox_ = layout.CheckBox(Texts::tr("亮度"), 7, 164, 48, 10);
    brightSlider_ = layout.Slider(64, 159, 100, 18);
    gammaBox_ = layout.CheckBox(Texts::tr("调整 Gamma值"), 7, 61, 62, 10);
    gammaEdit_ = layout.Edit(70, 59, 19, 14);
    // The gamma field is read-only; gamma changes come from the slider, whose value is written
    // into the field.
    gammaEdit_->setReadOnly(true);
    autoLevelBox_ = layout.CheckBox(Texts::tr("自动层次柱状图"), 7, 43, 80, 10);
    boostBox_ = layout.CheckBox(Texts::tr("颜色增强"), 7, 114, 51, 10);
    boostSlider_ = layout.Slider(64, 108, 100, 18);
    layout.Label(QStringLiteral("0"), 69, 101, 10, 8);
    layout.Label(QStringLiteral("100"), 152, 101, 16, 8);
    layout.Label(QStringLiteral("0"), 114, 126, 10, 8);
    layout.Label(QStringLiteral("0"), 114, 152, 10, 8);
    layout.Label(QStringLiteral("+"), 156, 152, 10, 8);
    layout.Label(QStringLiteral("+"), 156, 127, 10, 8);
    layout.Label(QStringLiteral("-"), 70, 128, 10, 8);
    layout.Label(QStringLiteral("-"), 70, 152, 10, 8);
    desaturateBox_ = layout.CheckBox(Texts::tr("降低颜色饱和度"), 7, 79, 69, 10);
    gammaSlider_ = layout.Slider(92, 56, 72, 18);
    layout.Label(Texts::tr("预设"), 7, 9, 23, 8);
    presetList_ = layout.DropDown(32, 7, 92, 187);
    addPreset_ = layout.Button(QStringLiteral("＋"), 127, 7, 16, 14);
    deletePreset_ = layout.Button(QStringLiteral("—"), 145, 7, 16, 14);

    SetUpSlider(contrastSlider_, kSignedSliderMaximum, kAmountTickInterval);
    SetUpSlider(brightSlider_, kSignedSliderMaximum, kAmountTickInterval);
    SetUpSlider(boostSlider_, kBoostSliderMaximum, kAmountTickInterval);
    SetUpSlider(gammaSlider_, kGammaSliderMaximum, kGammaSliderOne);

    // Checkbox clicks preview at once. The gamma box goes through OnGammaSwitch so that its field
    // is enabled or disabled first.
    for (QCheckBox* box : {contrastBox_, brightBox_, autoLevelBox_, boostBox_, desaturateBox_})
        connect(box, &QCheckBox::clicked, this, &CImageFiltersDlg::Preview);
    connect(gammaBox_, &QCheckBox::clicked, this, &CImageFiltersDlg::OnGammaSwitch);
    for (QSlider* slider : {contrastSlider_, brightSlider_, boostSlider_, gammaSlider_})
        OnEndOfMove(slider, this, [this] { OnSliderMoved(); });
    connect(presetList_, &QComboBox::activated, this, &CImageFiltersDlg::OnPresetChosen);
    connect(addPreset_, &QPushButton::clicked, this, &CImageFiltersDlg::AddPreset);
    connect(deletePreset_, &QPushButton::clicked, this, &CImageFiltersDlg::DeletePreset);
}

int CImageFiltersDlg::exec() {
    // The checkboxes and gamma field are written first, then the list, then the sliders, which
    // take their positions from Values.
    WriteControls();
    LoadPresets();
    WriteSliders();
    return QDialog::exec();
}

void CImageFiltersDlg::LoadPresets() {
    presetList_->clear();
    presets_.clear();
    // A fresh load starts unchanged, so an OK without adding or deleting a preset writes nothing.
    presetsChanged_ = false;
    // Item 0 is the placeholder, which is why preset i is item i + 1 and index 0 never picks a
    // preset.
    presetList_->addItem(Texts::tr(kPresetPlaceholder));
    // A missing file is an empty library; a damaged one gives its complete entries.
    if (auto library = LoadFilterLibrary(libraryPath_.toStdString())) presets_ = std::move(library->entries);
    for (const FilterPreset& preset : presets_) presetList_->addItem(QString::fromStdString(preset.name));
    presetList_->setCurrentIndex(0);
}

void CImageFiltersDlg::WriteControls() {
    SetChecked(contrastBox_, Values.Contrast);
    SetChecked(brightBox_, Values.Bright);
    SetChecked(boostBox_, Values.Boost);
    SetChecked(gammaBox_, Values.Gamma);
    gammaEdit_->setText(FormatDoubleField(Values.DGamma));
    SetChecked(autoLevelBox_, Values.AutoLevel);
    SetChecked(desaturateBox_, Values.BW);
    gammaEdit_->setEnabled(Values.Gamma != 0);
}

void CImageFiltersDlg::WriteSliders() {
    // The blockers last to the end of the method, so none of the four sliders emits a signal while
    // its position is set.
    const QSignalBlocker contrast(contrastSlider_), bright(brightSlider_), boost(boostSlider_), gamma(gammaSlider_);
    // The slider clamps an amount beyond its ends; the amount itself stays until the slider moves.
    contrastSlider_->setValue(Values.IContrast + kSignedSliderOffset);
    brightSlider_->setValue(Values.IBright + kSignedSliderOffset);
    boostSlider_->setValue(Values.IBoost);
    gammaSlider_->setValue(PositionFromGamma(Values.DGamma));
}

bool CImageFiltersDlg::ReadControls() {
    double gamma = 0;
    // The gamma field is parsed before anything is stored. Text that is not a number leaves Values
    // as it was and returns false.
    if (!ReadDoubleField(gammaEdit_, gamma)) return false;
    Values.Contrast = Checked(contrastBox_);
    Values.Bright = Checked(brightBox_);
    Values.Boost = Checked(boostBox_);
    Values.Gamma = Checked(gammaBox_);
    Values.DGamma = gamma;
    Values.AutoLevel = Checked(autoLevelBox_);
    Values.BW = Checked(desaturateBox_);
    return true;
}

void CImageFiltersDlg::Preview() {
    if (!ReadControls()) return;
    // The document gets a copy of the whole set and reprocesses. WriteControls then rewrites the
    // field from Values, reformatting the gamma text.
    document_.ToneFilters() = Values;
    document_.Process(nullptr);
    WriteControls();
}

void CImageFiltersDlg::OnGammaSwitch() {
    gammaEdit_->setEnabled(gammaBox_->isChecked());
    Preview();
}

void CImageFiltersDlg::OnSliderMoved() {
    // The slider amounts are stored before ReadControls. They stay in Values even when the gamma
    // field fails to parse and the preview is skipped.
    Values.IContrast = contrastSlider_->value() - kSignedSliderOffset;
    Values.IBright = brightSlider_->value() - kSignedSliderOffset;
    Values.IBoost = boostSlider_->value();
    if (!ReadControls()) return;
    // The slider's gamma replaces the one just read from the field. WriteControls shows it in the
    // field before Preview reads it back.
    Values.DGamma = GammaFromPosition(gammaSlider_->value());
    WriteControls();
    Preview();
}

void CImageFiltersDlg::OnPresetChosen(int index) {
    // Only items 1 to presets_.size() are presets; the placeholder and any out-of-range index are
    // ignored.
    if (index < 1 || size_t(index) > presets_.size()) return;
    Values = presets_[size_t(index) - 1].values;
    WriteControls();
    WriteSliders();
    Preview();
}

void CImageFiltersDlg::AddPreset() {
    // The controls are read first so the new preset holds what they show; a bad gamma field adds
    // nothing.
    if (!ReadControls()) return;
    CPresetNameDlg naming(this);
    if (naming.exec() != QDialog::Accepted) return;
    // The name goes at the end of both the vector and the list, keeping item i + 1 paired with
    // entry i.
    presets_.push_back({naming.Name.toStdString(), Values});
    presetList_->addItem(naming.Name);
    presetsChanged_ = true;
}

void CImageFiltersDlg::DeletePreset() {
    const int index = presetList_->currentIndex();
    if (index < 1 || size_t(index) > presets_.size()) return;
    presets_.erase(presets_.begin() + (index - 1));
    presetList_->removeItem(index);
    // The list returns to the placeholder, so another delete needs a new choice first.
    presetList_->setCurrentIndex(0);
    presetsChanged_ = true;
}

// The values are read before the library is written, so a field that fails keeps the dialog
// open with its list intact.
void CImageFiltersDlg::accept() {
    if (!ReadControls()) return;
    // A failed save is reported but the dialog still closes, and the flag is cleared either way.
    if (presetsChanged_ && !SaveFilterLibrary(libraryPath_.toStdString(), presets_))
        ReportPresetLibraryNotSaved(this, libraryPath_);
    presetsChanged_ = false;
    QDialog::accept();
}
