/*
 * Fills the one edit field from Name on opening, selected and focused so typing replaces it; only
 * OK copies the text back, so Cancel leaves Name as the caller set it.
 */
#include "app/CPresetNameDlg.h"

#include "app/DialogLayout.h"
#include "app/Texts.h"

#include <QLineEdit>
#include <QPushButton>

CPresetNameDlg::CPresetNameDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Texts::tr("输入新预设的名称"));
    DialogLayout layout(this, 120, 50);
    nameEdit_ = layout.Edit(7, 7, 106, 14);
    layout.OkCancel(this, 8, 29, 62, 29, 50, 15);
}

int CPresetNameDlg::exec() {
    nameEdit_->setText(Name);
    nameEdit_->selectAll();
    nameEdit_->setFocus();
    return QDialog::exec();
}

void CPresetNameDlg::accept() {
    Name = nameEdit_->text();
    QDialog::accept();
}
