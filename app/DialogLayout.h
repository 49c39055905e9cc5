#pragma once
// Builds a fixed form in dialog units: the form gets the dialog font and its size, and each
// control is placed where the layout table puts it. Controls are created in tab order; group
// boxes are sent behind the controls they frame, which are their siblings, not their children.
// When a text (a translation) needs more room than the design gives, the form widens.

#include "app/DialogUnits.h"

#include <QString>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QWidget;

class DialogLayout {
public:
    // Gives the form the dialog font and a fixed size of width x height dialog units.
    DialogLayout(QWidget* form, int width, int height);
    ~DialogLayout();  // widens the form for its texts, sends the group boxes to the back
    DialogLayout(const DialogLayout&) = delete;
    DialogLayout& operator=(const DialogLayout&) = delete;

    const DialogUnits& Units() const { return units_; }

    QCheckBox* CheckBox(const QString& text, int x, int y, int width, int height);
    QRadioButton* Radio(const QString& text, int x, int y, int width, int height);
    QPushButton* Button(const QString& text, int x, int y, int width, int height);
    // "确定" (the default button, runs accept) and "取消" (runs reject), both width x height.
    void OkCancel(QDialog* dialog, int okX, int okY, int cancelX, int cancelY, int width, int height);
    QLabel* Label(const QString& text, int x, int y, int width, int height);
    QGroupBox* Group(const QString& title, int x, int y, int width, int height);
    QLineEdit* Edit(int x, int y, int width, int height);
    QSlider* Slider(int x, int y, int width, int height);
    // A drop-down list: its closed height is the font's; the height given is the open list's.
    QComboBox* DropDown(int x, int y, int width, int openHeight);
    // Any other control, placed at the rectangle.
    void Place(QWidget* control, int x, int y, int width, int height);

private:
    void WidenForTexts();

    QWidget* form_;
    DialogUnits units_;
    std::vector<QGroupBox*> groups_;
    std::vector<QWidget*> placed_;
};
