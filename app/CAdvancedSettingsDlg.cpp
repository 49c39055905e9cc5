/*
 * Lays out the advanced options dialog on a dialog-unit grid and moves data between its controls
 * and the public Values record. exec copies Values into the controls on every run. accept reads
 * the controls back and closes only when every number field is valid. The colour button writes
 * Values.BackColor at once, so the caller keeps that colour only by reading Values after OK.
 */
#include "app/CAdvancedSettingsDlg.h"

#include "app/DialogLayout.h"
#include "app/NumberFields.h"
#include "app/Texts.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Red sits in the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromColorRef(uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

uint32_t ToColorRef(const QColor& colour) {
    // Packs the other way; alpha is dropped and the top byte stays 0.
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

}  // namespace

CAdvancedSettingsDlg::CAdvancedSettingsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Texts::tr("设置", "advanced settings dialog"));
    // Four rows more than the original form: "登录时启动" below the first two boxes, then
    // "关闭窗口时退出", "捕捉后显示桌面通知" and the guided selection below "所有显示器"; everything
    // below each moves down.
    constexpr int row = 12;
    // The capture history's group below the format group.
    constexpr int historyGroup = 46;
    // The form is 190 units wide and 185 + 48 + 46 = 279 high, so the history group, which ends at
    // 182 + 48 + 42 = 272, still fits.
    DialogLayout layout(this, 190, 185 + 4 * row + historyGroup);
    layout.OkCancel(this, 133, 7, 133, 25, 50, 15);

    startTrayBox_ = layout.CheckBox(Texts::tr("启动后自动隐藏于托盘中"), 7, 7, 109, 10);
    shadeBox_ = layout.CheckBox(Texts::tr("在捕捉窗口时遮住其余部分"), 7, 19, 123, 10);
    autostartBox_ = layout.CheckBox(Texts::tr("登录时启动"), 7, 31, 123, 10);
    // From the delay label down, each y carries one extra row for the autostart box; from the
    // format group down, it carries four.
    layout.Label(Texts::tr("在捕捉前等待"), 7, 38 + row, 123, 8);
    waitEdit_ = layout.Edit(20, 51 + row, 22, 14);
    layout.Label(Texts::tr("毫秒 (默认值为 500 毫秒)"), 47, 55 + row, 102, 8);
    layout.Label(Texts::tr("背景颜色"), 7, 73 + row, 105, 8);
    colourButton_ = layout.Button(Texts::tr("设置", "background colour"), 20, 88 + row, 50, 15);
    connect(colourButton_, &QPushButton::clicked, this, &CAdvancedSettingsDlg::ChooseColour);
    allScreensBox_ = layout.CheckBox(Texts::tr("所有显示器"), 7, 104 + row, 109, 10);
    closeQuitsBox_ = layout.CheckBox(Texts::tr("关闭窗口时退出"), 7, 104 + 2 * row, 123, 10);
    closeQuitsBox_->setToolTip(Texts::tr("没有托盘时，关闭窗口即退出程序，而不是将窗口最小化"));
    notifyBox_ = layout.CheckBox(Texts::tr("捕捉后显示桌面通知"), 7, 104 + 3 * row, 158, 10);
    dragSelectBox_ = layout.CheckBox(Texts::tr("拖动选择区域，显示尺寸"), 7, 104 + 4 * row, 158, 10);
    dragSelectBox_->setToolTip(
        Texts::tr("按住左键拖动即选定区域（两次单击仍然有效）；其余部分变暗，指针旁显示尺寸和颜色"));
    layout.Group(Texts::tr("格式设置"), 7, 117 + 4 * row, 158, 61);
    layout.Label(Texts::tr("默认 JPG 质量"), 14, 137 + 4 * row, 87, 8);
    qualityEdit_ = layout.Edit(108, 134 + 4 * row, 39, 14);
    layout.Label(Texts::tr("拖放文件为"), 14, 157 + 4 * row, 89, 8);
    dragTypeList_ = layout.DropDown(108, 154 + 4 * row, 39, 62);
    // The item order fixes the stored DragType: JPG 0, BMP 1, PNG 2, GIF 3.
    dragTypeList_->addItems({"JPG", "BMP", "PNG", "GIF"});
    layout.Group(Texts::tr("截图历史"), 7, 182 + 4 * row, 158, 42);
    layout.Label(Texts::tr("保留张数 (0：不保存)"), 14, 198 + 4 * row, 92, 8);
    historyCountEdit_ = layout.Edit(108, 195 + 4 * row, 39, 14);
    layout.Label(Texts::tr("保留天数 (0：不限)"), 14, 215 + 4 * row, 92, 8);
    historyDaysEdit_ = layout.Edit(108, 212 + 4 * row, 39, 14);
}

// Each run starts from Values, so edits made to the controls in an earlier cancelled run are
// discarded.
int CAdvancedSettingsDlg::exec() {
    WriteControls();
    return QDialog::exec();
}

void CAdvancedSettingsDlg::accept() {
    if (!ReadControls()) return;
    QDialog::accept();
}

void CAdvancedSettingsDlg::WriteControls() {
    startTrayBox_->setChecked(Values.StartTray != 0);
    autostartBox_->setChecked(Values.Autostart != 0);
    shadeBox_->setChecked(Values.Shade != 0);
    allScreensBox_->setChecked(Values.AllScreens != 0);
    closeQuitsBox_->setChecked(Values.CloseQuits != 0);
    notifyBox_->setChecked(Values.Notify != 0);
    dragSelectBox_->setChecked(Values.DragSelect != 0);
    // The cast shows a stored negative as a large unsigned number: -1 appears as 4294967295.
    waitEdit_->setText(QString::number(uint32_t(Values.Wait)));
    qualityEdit_->setText(QString::number(uint32_t(Values.JPG)));
    historyCountEdit_->setText(QString::number(uint32_t(Values.HistoryCount)));
    historyDaysEdit_->setText(QString::number(uint32_t(Values.HistoryDays)));
    // A format without an entry selects none.
    const int32_t dragType = Values.DragType;
    dragTypeList_->setCurrentIndex(dragType >= 0 && dragType < dragTypeList_->count() ? dragType : -1);
}

// The fields in tab order; the first bad one stops the reading with its message.
bool CAdvancedSettingsDlg::ReadControls() {
    uint32_t wait = 0, quality = 0, historyCount = 0, historyDays = 0;
    // No Values field changes until all four number fields read, so a bad entry leaves the record
    // as it was and keeps the dialog open.
    if (!ReadUnsignedField(waitEdit_, wait, kMaximumWait) || !ReadUnsignedField(qualityEdit_, quality) ||
        !ReadUnsignedField(historyCountEdit_, historyCount, kHistoryCountLimit) ||
        !ReadUnsignedField(historyDaysEdit_, historyDays, kHistoryDaysLimit))
        return false;
    Values.StartTray = startTrayBox_->isChecked() ? 1 : 0;
    Values.Autostart = autostartBox_->isChecked() ? 1 : 0;
    Values.Shade = shadeBox_->isChecked() ? 1 : 0;
    Values.AllScreens = allScreensBox_->isChecked() ? 1 : 0;
    Values.CloseQuits = closeQuitsBox_->isChecked() ? 1 : 0;
    Values.Notify = notifyBox_->isChecked() ? 1 : 0;
    Values.DragSelect = dragSelectBox_->isChecked() ? 1 : 0;
    // kMaximumWait equals INT32_MAX, so an accepted delay always fits the signed field.
    Values.Wait = int32_t(wait);
    // Quality has no limit while reading and is clamped here: 250 becomes 100.
    Values.JPG = int32_t(std::min(quality, kMaximumJpegQuality));
    Values.HistoryCount = int32_t(historyCount);
    Values.HistoryDays = int32_t(historyDays);
    // With no entry selected the format stays what it was rather than becoming no format.
    if (dragTypeList_->currentIndex() >= 0) Values.DragType = dragTypeList_->currentIndex();
    return true;
}

void CAdvancedSettingsDlg::ChooseColour() {
    QColorDialog chooser(FromColorRef(uint32_t(Values.BackColor)), this);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    // A cancelled chooser leaves the colour as it was.
    if (chooser.exec() == QDialog::Accepted) Values.BackColor = int32_t(ToColorRef(chooser.selectedColor()));
}
