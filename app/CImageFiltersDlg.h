#pragma once
// The ten image-filter values (automatic levels, gamma, desaturate, colour boost, contrast,
// brightness) with a live preview: every change runs the document's pipeline with no sender,
// so the picture updates and the clipboard is left alone. Keeps its own list of filter presets
// (filters.lib), written only when OK closes the dialog after the list changed. The caller
// puts the previous values back after Cancel.

#include "settings/PresetLibrary.h"

#include <QDialog>
#include <QString>

#include <vector>

class CVistrelDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

class CImageFiltersDlg : public QDialog {
    Q_OBJECT
public:
    // libraryPath: the filters.lib to read and, after a change, write.
    CImageFiltersDlg(CVistrelDoc& document, const QString& libraryPath, QWidget* parent);

    ToneFilterOptions Values;  // filled by the caller before exec, read after OK

    int exec() override;
    void accept() override;

    QCheckBox* ContrastBox() const { return contrastBox_; }
    QCheckBox* BrightBox() const { return brightBox_; }
    QCheckBox* GammaBox() const { return gammaBox_; }
    QCheckBox* AutoLevelBox() const { return autoLevelBox_; }
    QCheckBox* BoostBox() const { return boostBox_; }
    QCheckBox* DesaturateBox() const { return desaturateBox_; }
    QLineEdit* GammaEdit() const { return gammaEdit_; }
    QSlider* ContrastSlider() const { return contrastSlider_; }
    QSlider* BrightSlider() const { return brightSlider_; }
    QSlider* BoostSlider() const { return boostSlider_; }
    QSlider* GammaSlider() const { return gammaSlider_; }
    QComboBox* PresetList() const { return presetList_; }
    QPushButton* AddPresetButton() const { return addPreset_; }
    QPushButton* DeletePresetButton() const { return deletePreset_; }
    const std::vector<FilterPreset>& Presets() const { return presets_; }

private:
    void CreateControls();
    void LoadPresets();
    void WriteControls();
    void WriteSliders();
    bool ReadControls();
    void Preview();
    void OnGammaSwitch();
    void OnSliderMoved();
    void OnPresetChosen(int index);
    void AddPreset();
    void DeletePreset();

    CVistrelDoc& document_;
    QString libraryPath_;
    bool presetsChanged_ = false;
    std::vector<FilterPreset> presets_;  // list entry i + 1 holds presets_[i]

    QComboBox* presetList_ = nullptr;
    QPushButton* addPreset_ = nullptr;
    QPushButton* deletePreset_ = nullptr;
    QSlider* gammaSlider_ = nullptr;
    QLineEdit* gammaEdit_ = nullptr;
    QSlider* boostSlider_ = nullptr;
    QSlider* brightSlider_ = nullptr;
    QSlider* contrastSlider_ = nullptr;
    QCheckBox* contrastBox_ = nullptr;
    QCheckBox* brightBox_ = nullptr;
    QCheckBox* gammaBox_ = nullptr;
    QCheckBox* autoLevelBox_ = nullptr;
    QCheckBox* boostBox_ = nullptr;
    QCheckBox* desaturateBox_ = nullptr;
};
