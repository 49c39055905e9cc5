#include "app/DialogLayout.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

DialogLayout::DialogLayout(QWidget* form, int width, int height) : form_(form), units_(DialogFont()) {
    form_->setFont(DialogFont());
    form_->setFixedSize(units_.Size(width, height));
}

DialogLayout::~DialogLayout() {
    for (QGroupBox* group : groups_) group->lower();
}

void DialogLayout::Place(QWidget* control, int x, int y, int width, int height) {
    control->setParent(form_);
    control->setGeometry(units_.Rect(x, y, width, height));
}

QCheckBox* DialogLayout::CheckBox(const char* text, int x, int y, int width, int height) {
    auto* box = new QCheckBox(Text(text), form_);
    Place(box, x, y, width, height);
    return box;
}

QRadioButton* DialogLayout::Radio(const char* text, int x, int y, int width, int height) {
    auto* radio = new QRadioButton(Text(text), form_);
    Place(radio, x, y, width, height);
    return radio;
}

QPushButton* DialogLayout::Button(const char* text, int x, int y, int width, int height) {
    auto* button = new QPushButton(Text(text), form_);
    // Only the dialog's own default button reacts to Enter.
    button->setAutoDefault(false);
    Place(button, x, y, width, height);
    return button;
}

void DialogLayout::OkCancel(QDialog* dialog, int okX, int okY, int cancelX, int cancelY, int width, int height) {
    QPushButton* ok = Button("确定", okX, okY, width, height);
    QPushButton* cancel = Button("取消", cancelX, cancelY, width, height);
    ok->setDefault(true);
    // accept and reject are virtual: a dialog's own accept (which checks its fields) runs.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QLabel* DialogLayout::Label(const char* text, int x, int y, int width, int height) {
    auto* label = new QLabel(Text(text), form_);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, x, y, width, height);
    return label;
}

QGroupBox* DialogLayout::Group(const char* title, int x, int y, int width, int height) {
    auto* group = new QGroupBox(Text(title), form_);
    group->setFocusPolicy(Qt::NoFocus);
    Place(group, x, y, width, height);
    groups_.push_back(group);
    return group;
}

QLineEdit* DialogLayout::Edit(int x, int y, int width, int height) {
    auto* edit = new QLineEdit(form_);
    Place(edit, x, y, width, height);
    return edit;
}

QSlider* DialogLayout::Slider(int x, int y, int width, int height) {
    auto* slider = new QSlider(Qt::Horizontal, form_);
    Place(slider, x, y, width, height);
    return slider;
}

QComboBox* DialogLayout::DropDown(int x, int y, int width, int openHeight) {
    auto* combo = new QComboBox(form_);
    const QRect area = units_.Rect(x, y, width, openHeight);
    combo->setGeometry(area.x(), area.y(), area.width(), combo->sizeHint().height());
    // As many rows as the open list's height holds, at least one.
    const int rowHeight = combo->fontMetrics().height() + 2;
    combo->setMaxVisibleItems(std::max(1, (area.height() - combo->height()) / rowHeight));
    return combo;
}
