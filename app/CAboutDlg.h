#pragma once
// The about box: the program's icon, name and version, its tagline and a link to its web page.

#include <QDialog>

class CHyperLink;

inline constexpr const char* kAboutAddress = "https://grabora.example.org/";

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent);

    CHyperLink* Link() const { return link_; }

private:
    CHyperLink* link_ = nullptr;
};
