#pragma once
// The about box: the program's icon, name and version (the one --version prints) and its tagline.

#include <QDialog>

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);
};
