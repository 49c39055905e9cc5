#pragma once
// The advanced options: JPEG quality, the drag-out file format, starting in the tray, starting
// at login, ending the program when its window closes without a tray, the delay before a capture, masking during a
// window capture, captures over all monitors, the desktop notification after a capture, the background colour of
// the feather and shadow effects and how many captures, for how many days, the history keeps. The colour chosen
// takes effect only with OK.

#include "settings/OptionGroups.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

inline constexpr uint32_t kMaximumJpegQuality = 100;
// The longest delay a capture timer can wait (about 24 days); a longer one would never fire.
inline constexpr uint32_t kMaximumWait = INT32_MAX;

class CAdvancedSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAdvancedSettingsDlg(QWidget* parent);

    // Filled by the caller before exec, read after OK. Quality and delay show as unsigned.
    ProgramOptions Values;

    int exec() override;
    void accept() override;

    QCheckBox* StartTrayBox() const { return startTrayBox_; }
    QCheckBox* ShadeBox() const { return shadeBox_; }
    QCheckBox* AutostartBox() const { return autostartBox_; }
    QCheckBox* AllScreensBox() const { return allScreensBox_; }
    QCheckBox* CloseQuitsBox() const { return closeQuitsBox_; }
    QCheckBox* NotifyBox() const { return notifyBox_; }
    QCheckBox* DragSelectBox() const { return dragSelectBox_; }
    QLineEdit* WaitEdit() const { return waitEdit_; }
    QPushButton* ColourButton() const { return colourButton_; }
    QLineEdit* QualityEdit() const { return qualityEdit_; }
    QComboBox* DragTypeList() const { return dragTypeList_; }
    QLineEdit* HistoryCountEdit() const { return historyCountEdit_; }
    QLineEdit* HistoryDaysEdit() const { return historyDaysEdit_; }

private:
    void WriteControls();
    bool ReadControls();
    void ChooseColour();

    QCheckBox* startTrayBox_ = nullptr;
    QCheckBox* shadeBox_ = nullptr;
    QCheckBox* autostartBox_ = nullptr;
    QCheckBox* allScreensBox_ = nullptr;
    QCheckBox* closeQuitsBox_ = nullptr;
    QCheckBox* notifyBox_ = nullptr;
    QCheckBox* dragSelectBox_ = nullptr;
    QLineEdit* waitEdit_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QLineEdit* qualityEdit_ = nullptr;
    QComboBox* dragTypeList_ = nullptr;
    QLineEdit* historyCountEdit_ = nullptr;
    QLineEdit* historyDaysEdit_ = nullptr;
};
