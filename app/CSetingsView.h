#pragma once
// The settings panel, left pane of the main window: check boxes that switch the automatic
// outputs and effects, the sharpening slider, the buttons of the option dialogs and the list of
// settings presets. Every change goes into the document at once; a change that affects the
// picture runs the pipeline again with the panel as the sender. The panel mirrors the
// document's options, which stay the truth; it also runs the option commands of the menus and
// the tray (reset to defaults, add and delete a preset, advanced settings, about).

#include "document/DocumentPorts.h"
#include "settings/PresetLibrary.h"
#include "shell/CommandRouting.h"

#include <QScrollArea>
#include <QString>

#include <cstdint>
#include <vector>

class CVistrelDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

inline constexpr const char* kPresetPlaceholderText = QT_TRANSLATE_NOOP("Grabora", "--- 选择预设 ---");

class CSetingsView : public QScrollArea, public CommandHandler, public DocumentObserver {
    Q_OBJECT
public:
    CSetingsView(CVistrelDoc& document, QWidget* parent);
    ~CSetingsView() override;

    // The form's own width in pixels: the design's, or wider where a translation needs room.
    int MeasureFormWidth() const;

    CommandState QueryCommand(int id) const override;
    void RunCommand(int id) override;
    // The file name moved on (after an auto-save) or the picture changed: the file-name field
    // follows Filename; the check boxes stay as they are.
    void OnDocumentUpdated() override;

    QWidget* Form() const { return widget(); }
    QCheckBox* RestoreBox() const { return restoreBox_; }
    QCheckBox* ClipboardBox() const { return clipboardBox_; }
    QCheckBox* DiskBox() const { return diskBox_; }
    QPushButton* ChooseNameButton() const { return chooseName_; }
    QLineEdit* FilenameEdit() const { return filenameEdit_; }
    QCheckBox* ShadowBox() const { return shadowBox_; }
    QCheckBox* BorderBox() const { return borderBox_; }
    QCheckBox* SharpenBox() const { return sharpenBox_; }
    QSlider* SharpenSlider() const { return sharpenSlider_; }
    QCheckBox* ResizeBox() const { return resizeBox_; }
    QPushButton* ResizeSettingsButton() const { return resizeSettings_; }
    QCheckBox* DragBox() const { return dragBox_; }
    QPushButton* AdvancedButton() const { return advanced_; }
    QCheckBox* FiltersBox() const { return filtersBox_; }
    QPushButton* FiltersSettingsButton() const { return filtersSettings_; }
    QComboBox* PresetList() const { return presetList_; }
    QCheckBox* ButonizeBox() const { return butonizeBox_; }
    QCheckBox* FeatherBox() const { return featherBox_; }
    const std::vector<SettingsPreset>& Presets() const { return presets_; }

private:
    void CreateForm();
    void ConnectHandlers();
    void OnInitialUpdate();
    void LoadPresets();
    void LoadMembersFromDocument();
    void ReadForm();
    void WriteForm();
    void ApplyEnablingRules();
    void Apply();
    SenderWindow Sender() const { return this; }

    void OnOutputSwitch();
    void OnDiskSwitch();
    void OnEffectSwitch();
    void OnFeatherSwitch();
    void OnFiltersSwitch();
    void OnResizeSwitch();
    void OnSharpenMoved();
    void OnResizeSettings();
    void OnFiltersSettings();
    void OnAdvancedSettings();
    void OnChooseName();
    void OnPresetChosen(int index);
    void AddPreset();
    void DeletePreset();
    void SavePresets();
    void ResetDefaults();
    void ShowAbout();

    CVistrelDoc& document_;
    std::vector<SettingsPreset> presets_;  // list entry i + 1 holds presets_[i]

    // The form's values, mirroring the document's options.
    int32_t Restore = 0;
    int32_t Clipboard = 0;
    int32_t Disk = 0;
    QString FileName;  // the file the next auto-save writes (Filename in the pictures folder when bare)
    int32_t Border = 0;
    int32_t Shadow = 0;
    int32_t Sharpen = 0;
    int32_t Resize = 0;
    int32_t Drag = 0;
    int32_t PhotoFilter = 0;
    int32_t Butonize = 0;
    int32_t Feather = 0;

    QCheckBox* restoreBox_ = nullptr;
    QCheckBox* clipboardBox_ = nullptr;
    QCheckBox* diskBox_ = nullptr;
    QPushButton* chooseName_ = nullptr;
    QLineEdit* filenameEdit_ = nullptr;
    QCheckBox* shadowBox_ = nullptr;
    QCheckBox* borderBox_ = nullptr;
    QCheckBox* sharpenBox_ = nullptr;
    QSlider* sharpenSlider_ = nullptr;
    QCheckBox* resizeBox_ = nullptr;
    QPushButton* resizeSettings_ = nullptr;
    QCheckBox* dragBox_ = nullptr;
    QPushButton* advanced_ = nullptr;
    QCheckBox* filtersBox_ = nullptr;
    QPushButton* filtersSettings_ = nullptr;
    QComboBox* presetList_ = nullptr;
    QCheckBox* butonizeBox_ = nullptr;
    QCheckBox* featherBox_ = nullptr;
};
