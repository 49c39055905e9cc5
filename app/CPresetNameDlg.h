#pragma once
// Asks for the name of a new preset. Any text is accepted, even an empty one.

#include "app/Texts.h"

#include <QDialog>
#include <QString>

class QLineEdit;

inline constexpr const char* kNewPresetName = QT_TRANSLATE_NOOP("Grabora", "新增预设");

class CPresetNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPresetNameDlg(QWidget* parent);

    QString Name = Texts::tr(kNewPresetName);  // set before exec, read after OK

    int exec() override;
    void accept() override;

    QLineEdit* NameEdit() const { return nameEdit_; }

private:
    QLineEdit* nameEdit_ = nullptr;
};
