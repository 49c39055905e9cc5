/*
 * Five mode radio buttons, three number fields and two filter buttons, each radio set held in a
 * button group whose ids are the indices the options use. exec writes Values into the controls and
 * then enables the fields the checked mode needs, and each mode click enables them again. accept
 * reads the fields back and keeps the dialog open while one fails to read.
 */
#include "app/CResizeDlg.h"

#include "app/DialogLayout.h"
#include "app/NumberFields.h"
#include "app/Texts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks the button of that index, or none for an index without a button.
void CheckIndex(QButtonGroup* group, int index) {
    // The group is made non-exclusive for the loop because an exclusive group will not let its
    // checked button be cleared, which an index without a button needs; index 7 leaves all five
    // modes unchecked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

}  // namespace

CResizeDlg::CResizeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Texts::tr("调整大小"));
    DialogLayout layout(this, 233, 147);
    layout.OkCancel(this, 176, 7, 176, 25, 50, 15);

    modes_ = new QButtonGroup(this);
    modeButtons_ = {
        layout.Radio(Texts::tr("总是调整为原大的"), 7, 9, 77, 10), layout.Radio(Texts::tr("最大宽度为"), 7, 24, 63, 10),
        layout.Radio(Texts::tr("最大高度为"), 7, 39, 66, 10), layout.Radio(Texts::tr("必须小于等于"), 7, 54, 63, 10),
        layout.Radio(Texts::tr("总是调整为"), 7, 69, 61, 10)};
    // The id is the array index, so checkedId() gives the mode number directly, or -1 with none
    // checked.
    for (size_t i = 0; i < modeButtons_.size(); ++i) modes_->addButton(modeButtons_[i], int(i));
    connect(modes_, &QButtonGroup::idClicked, this, &CResizeDlg::EnableSizeFields);

    percentEdit_ = layout.Edit(87, 7, 20, 14);
    layout.Label(QStringLiteral("%"), 116, 10, 38, 8);
    widthEdit_ = layout.Edit(83, 65, 28, 14);
    layout.Label(QStringLiteral("x"), 117, 67, 8, 8);
    heightEdit_ = layout.Edit(127, 65, 28, 14);
    layout.Label(Texts::tr("宽度"), 84, 53, 18, 8);
    layout.Label(Texts::tr("高度"), 128, 53, 21, 8);

    layout.Group(Texts::tr("滤镜"), 7, 85, 149, 24);
    filters_ = new QButtonGroup(this);
    filterButtons_ = {layout.Radio(Texts::tr("双线性"), 13, 95, 39, 10),
                      layout.Radio(Texts::tr("双立体"), 61, 95, 38, 10)};
    for (size_t i = 0; i < filterButtons_.size(); ++i) filters_->addButton(filterButtons_[i], int(i));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout.Place(line, 8, 113, 219, 2);
    layout.Label(
        Texts::tr("提示: 如果您调整了图像大小，为了取得最佳质量，最好同时使用\n　　“自动效果”中的“锐化”功能。"), 7, 122,
        225, 18);
}

int CResizeDlg::exec() {
    WriteControls();
    EnableSizeFields();
    return QDialog::exec();
}

void CResizeDlg::accept() {
    if (!ReadControls()) return;
    QDialog::accept();
}

void CResizeDlg::WriteControls() {
    CheckIndex(modes_, Values.Type);
    // Shown as unsigned to match the unsigned reading in ReadControls; a stored -1 appears as
    // 4294967295.
    percentEdit_->setText(QString::number(uint32_t(Values.Percent)));
    widthEdit_->setText(QString::number(uint32_t(Values.Width)));
    heightEdit_->setText(QString::number(uint32_t(Values.Height)));
    CheckIndex(filters_, Values.Filter);
}

// The fields in tab order; the first bad one stops the reading with its message.
bool CResizeDlg::ReadControls() {
    uint32_t percent = 0, width = 0, height = 0;
    // Disabled fields are read too, so a bad value in a field the mode ignores still blocks OK;
    // Values changes only after all three pass.
    if (!ReadUnsignedField(percentEdit_, percent) || !ReadUnsignedField(widthEdit_, width) ||
        !ReadUnsignedField(heightEdit_, height))
        return false;
    Values.Type = modes_->checkedId();
    Values.Percent = int32_t(percent);
    Values.Width = int32_t(width);
    Values.Height = int32_t(height);
    Values.Filter = filters_->checkedId();
    return true;
}

// Follows the checked mode only: what is typed in the fields is checked on OK, not here.
void CResizeDlg::EnableSizeFields() {
    const int mode = modes_->checkedId();
    // Mode 0 uses only the percentage, 1 only the width, 2 only the height, 3 and 4 both; with no
    // mode checked (-1), all three fields are disabled.
    percentEdit_->setEnabled(mode == 0);
    widthEdit_->setEnabled(mode == 1 || mode == 3 || mode == 4);
    heightEdit_->setEnabled(mode == 2 || mode == 3 || mode == 4);
}
