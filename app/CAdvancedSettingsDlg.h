#pragma once
// The advanced options: JPEG quality, the drag-out file format, starting in the tray, starting
// at login, the delay before a capture, masking during a window capture, captures over all
// monitors, the desktop notification after a capture and the background colour of the feather
// and shadow effects. The colour chosen takes effect only with OK.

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

    // Filled by the caller before exec, read after OK.
    uint32_t JPG = 0;
    int32_t DragType = 0;  // 0 JPG, 1 BMP, 2 PNG, 3 GIF
    int32_t StartTray = 0;
    int32_t Autostart = 0;
    uint32_t Wait = 0;
    int32_t Shade = 0;
    int32_t AllScreens = 0;  // captures cover every monitor, not only the primary one
    int32_t Notify = 0;      // a desktop notification after each capture
    uint32_t BackColor = 0;  // 0x00BBGGRR

    int exec() override;
    void accept() override;

    QCheckBox* StartTrayBox() const { return startTrayBox_; }
    QCheckBox* ShadeBox() const { return shadeBox_; }
    QCheckBox* AutostartBox() const { return autostartBox_; }
    QCheckBox* AllScreensBox() const { return allScreensBox_; }
    QCheckBox* NotifyBox() const { return notifyBox_; }
    QLineEdit* WaitEdit() const { return waitEdit_; }
    QPushButton* ColourButton() const { return colourButton_; }
    QLineEdit* QualityEdit() const { return qualityEdit_; }
    QComboBox* DragTypeList() const { return dragTypeList_; }

private:
    void WriteControls();
    bool ReadControls();
    void ChooseColour();

    QCheckBox* startTrayBox_ = nullptr;
    QCheckBox* shadeBox_ = nullptr;
    QCheckBox* autostartBox_ = nullptr;
    QCheckBox* allScreensBox_ = nullptr;
    QCheckBox* notifyBox_ = nullptr;
    QLineEdit* waitEdit_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QLineEdit* qualityEdit_ = nullptr;
    QComboBox* dragTypeList_ = nullptr;
};
