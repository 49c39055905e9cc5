#pragma once
// The hotkeys dialog: for each of the four capture rows the Ctrl, Shift, Alt and Windows boxes
// and the key's name. It shows the stored combinations (with the dialog's own defaults for
// missing values) and on OK writes all twenty values, changed or not, without checking them.

#include "capture/Hotkeys.h"

#include <QDialog>

#include <array>

// The rows' titles, translated where they are shown (the dialog, the desktop's assignments).
inline constexpr const char* kHotkeyRowTitles[kHotkeyRowCount] = {
    QT_TRANSLATE_NOOP("Grabora", "选定区域"), QT_TRANSLATE_NOOP("Grabora", "窗口"),
    QT_TRANSLATE_NOOP("Grabora", "全屏幕"), QT_TRANSLATE_NOOP("Grabora", "重复上次")};

class ProfileStore;
class QCheckBox;
class QLineEdit;

class CHotKeysDlg : public QDialog {
    Q_OBJECT
public:
    CHotKeysDlg(ProfileStore& store, QWidget* parent);

    void accept() override;

    // Where the desktop, not the program, owns the global keys: a note under the rows saying
    // so (the keys it assigned, or the commands to bind in its settings). Nothing for an empty text.
    void SetDesktopNote(const QString& text);

    // The combinations shown, one per row; read back from the controls on OK.
    HotkeySet Hotkeys;

private:
    struct RowControls {
        QCheckBox* ctrl;
        QCheckBox* shift;
        QCheckBox* alt;
        QCheckBox* windows;
        QLineEdit* key;
    };

    ProfileStore& store_;
    std::array<RowControls, kHotkeyRowCount> rows_{};
};
