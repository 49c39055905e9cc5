/*
 * Each control helper parents its control to the form, sets its geometry from dialog units and
 * records it in placed_; group boxes are also recorded in groups_. Nothing is adjusted while
 * controls are added: the destructor widens the form for texts that do not fit and then lowers the
 * groups. A layout is therefore meant to be made, filled with every control, and then let go out
 * of scope.
 */
#include "app/DialogLayout.h"

#include "app/TextFit.h"
#include "app/Texts.h"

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
#include <cmath>

DialogLayout::DialogLayout(QWidget* form, int width, int height) : form_(form), units_(DialogFont()) {
    form_->setFont(DialogFont());
    form_->setFixedSize(units_.Size(width, height));
}

DialogLayout::~DialogLayout() {
    WidenForTexts();
    // The groups are lowered after widening, so they sit behind their sibling controls at their
    // final geometry.
    for (QGroupBox* group : groups_) group->lower();
}

// The design's sizes hold its Chinese texts; a translation that needs more room widens the
// whole form by one factor, so that controls keep their places relative to each other and
// nothing that sat side by side comes to overlap.
void DialogLayout::WidenForTexts() {
    double factor = 1.0;
    for (QWidget* control : placed_) {
        const int needed = TextRoom(control).width();
        // The largest ratio wins: a control 100 px wide whose text needs 130 px gives 1.3. The max
        // with 1 keeps a zero-width control from dividing by zero.
        if (needed > control->width()) factor = std::max(factor, double(needed) / std::max(1, control->width()));
    }
    if (factor == 1.0) return;
    auto widened = [factor](int x) { return int(std::ceil(x * factor)); };
    for (QWidget* control : placed_) {
        const QRect area = control->geometry();
        const int left = widened(area.left());
        // Both edges are scaled rather than the width, so gaps grow with the controls: left 10 and
        // right 110 at 1.3 become 13 and 143. Heights and vertical places stay as they are.
        control->setGeometry(left, area.top(), widened(area.left() + area.width()) - left, area.height());
    }
    // Only the width grows, by the same factor as the controls.
    form_->setFixedSize(widened(form_->width()), form_->height());
}

void DialogLayout::Place(QWidget* control, int x, int y, int width, int height) {
    control->setParent(form_);
    control->setGeometry(units_.Rect(x, y, width, height));
    // Recorded so that WidenForTexts can measure and move the control.
    placed_.push_back(control);
}

QCheckBox* DialogLayout::CheckBox(const QString& text, int x, int y, int width, int height) {
    auto* box = new QCheckBox(text, form_);
    Place(box, x, y, width, height);
    return box;
}

QRadioButton* DialogLayout::Radio(const QString& text, int x, int y, int width, int height) {
    auto* radio = new QRadioButton(text, form_);
    Place(radio, x, y, width, height);
    return radio;
}

QPushButton* DialogLayout::Button(const QString& text, int x, int y, int width, int height) {
    auto* button = new QPushButton(text, form_);
    // Only the dialog's own default button reacts to Enter.
    button->setAutoDefault(false);
    Place(button, x, y, width, height);
    return button;
}

void DialogLayout::OkCancel(QDialog* dialog, int okX, int okY, int cancelX, int cancelY, int width, int height) {
    QPushButton* ok = Button(Texts::tr("确定"), okX, okY, width, height);
    QPushButton* cancel = Button(Texts::tr("取消"), cancelX, cancelY, width, height);
    ok->setDefault(true);
    // accept and reject are virtual: a dialog's own accept (which checks its fields) runs.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QLabel* DialogLayout::Label(const QString& text, int x, int y, int width, int height) {
    auto* label = new QLabel(text, form_);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, x, y, width, height);
    return label;
}

QGroupBox* DialogLayout::Group(const QString& title, int x, int y, int width, int height) {
    auto* group = new QGroupBox(title, form_);
    // Group boxes take no focus, so tabbing passes straight to the controls they frame.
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
    // The closed box keeps its natural height; the open height given only sets how many rows show.
    combo->setGeometry(area.x(), area.y(), area.width(), combo->sizeHint().height());
    // As many rows as the open list's height holds, at least one.
    const int rowHeight = combo->fontMetrics().height() + 2;
    // With an open area of 120 px, a closed box of 24 px and rows of 17 px, 96 / 17 gives 5
    // visible rows.
    combo->setMaxVisibleItems(std::max(1, (area.height() - combo->height()) / rowHeight));
    // Added to placed_ directly, because Place would overwrite the height just set.
    placed_.push_back(combo);
    return combo;
}
