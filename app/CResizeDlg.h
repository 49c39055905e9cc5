#pragma once
// The resize options: the mode (0 scale to a percentage, 1 limit the width, 2 limit the
// height, 3 limit both, 4 force a size), the three numbers and the resampling filter. Only the
// numbers the mode uses can be edited. The numbers are checked on OK; any whole number from 0
// up is accepted.

#include "settings/OptionGroups.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

class CResizeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CResizeDlg(QWidget* parent);

    // Filled by the caller before exec, read after OK. A mode (Type) or filter outside the
    // buttons checks none; with none checked, OK gives -1. The numbers show as unsigned.
    ResizeOptions Values{0, 50, 320, 200, -1};

    int exec() override;
    void accept() override;

    QRadioButton* ModeButton(int mode) const { return modeButtons_.at(size_t(mode)); }
    QRadioButton* FilterButton(int filter) const { return filterButtons_.at(size_t(filter)); }
    QLineEdit* PercentEdit() const { return percentEdit_; }
    QLineEdit* WidthEdit() const { return widthEdit_; }
    QLineEdit* HeightEdit() const { return heightEdit_; }

private:
    void WriteControls();
    bool ReadControls();
    void EnableSizeFields();

    std::array<QRadioButton*, 5> modeButtons_{};
    std::array<QRadioButton*, 2> filterButtons_{};
    QButtonGroup* modes_ = nullptr;
    QButtonGroup* filters_ = nullptr;
    QLineEdit* percentEdit_ = nullptr;
    QLineEdit* widthEdit_ = nullptr;
    QLineEdit* heightEdit_ = nullptr;
};
