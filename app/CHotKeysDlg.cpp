/*
 * Builds the hotkeys dialog from a stored HotkeySet and writes the set back on OK. The constructor
 * reads the set, lays out one row of checkboxes and a key field per entry, and fills them from
 * Hotkeys. accept copies every row from the controls into Hotkeys and hands the whole set to
 * WriteHotkeys before closing.
 */
#include "app/CHotKeysDlg.h"

#include "app/DialogLayout.h"
#include "app/Texts.h"
#include "settings/ProfileStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Width of each row's title label, in the order of kHotkeyRowTitles.
constexpr int kRowTitleWidths[kHotkeyRowCount] = {40, 25, 35, 38};
constexpr int kFirstRowTop = 30;
// Rows sit 20 units apart starting at 30: at 30, 50, 70 and 90.
constexpr int kRowStep = 20;

// The key caps heading the columns: a framed key label in place of the pictures.
void KeyCap(DialogLayout& layout, const char* text, int x) {
    QLabel* cap = layout.Label(text, x, 7, 30, 14);
    cap->setFrameShape(QFrame::Box);
    cap->setAlignment(Qt::AlignCenter);
}

}  // namespace

CHotKeysDlg::CHotKeysDlg(ProfileStore& store, QWidget* parent)
    : QDialog(parent), Hotkeys(ReadHotkeys(store, HotkeyDefaults::Dialog)), store_(store) {
    setWindowTitle(Texts::tr("快捷键"));
    DialogLayout layout(this, 253, 139);
    layout.OkCancel(this, 71, 115, 133, 115, 50, 16);

    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const int y = kFirstRowTop + row * kRowStep;
        layout.Label(Texts::tr(kHotkeyRowTitles[row]), 7, y + 1, kRowTitleWidths[row], 8);
        RowControls& controls = rows_[size_t(row)];
        controls.ctrl = layout.CheckBox(QStringLiteral("CTRL"), 52, y, 34, 10);
        controls.shift = layout.CheckBox(QStringLiteral("SHIFT"), 96, y, 36, 10);
        controls.alt = layout.CheckBox(QStringLiteral("ALT"), 140, y, 29, 10);
        // The key field starts 2 units higher than the checkboxes because it is 14 units tall
        // against their 10.
        controls.key = layout.Edit(221, y - 2, 24, 14);
    }
    // The Windows boxes are created in a separate pass. In the default tab order, which follows
    // creation, they therefore come after all the other rows' controls.
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        rows_[size_t(row)].windows = layout.CheckBox(Texts::tr("Win 键"), 178, kFirstRowTop + row * kRowStep, 38, 10);
    }
    KeyCap(layout, "Ctrl", 48);
    KeyCap(layout, "⇧Shift", 97);
    KeyCap(layout, "Alt", 141);
    KeyCap(layout, "⊞", 183);

    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const HotkeyCombination& combination = Hotkeys[size_t(row)];
        const RowControls& controls = rows_[size_t(row)];
        controls.ctrl->setChecked(combination.ctrl);
        controls.shift->setChecked(combination.shift);
        controls.alt->setChecked(combination.alt);
        controls.windows->setChecked(combination.windows);
        controls.key->setText(QString::fromStdString(combination.keyName));
    }
}

void CHotKeysDlg::SetDesktopNote(const QString& text) {
    // Each call adds another label below the current bottom and grows the dialog by its height
    // plus a 10-pixel margin, so two calls stack two notes.
    if (text.isEmpty()) return;
    const int margin = 10;
    auto* note = new QLabel(text, this);
    note->setObjectName("desktopNote");
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const int width = this->width() - 2 * margin;
    note->setFixedWidth(width);
    // heightForWidth gives the wrapped text's height at the fixed width, and the dialog grows by
    // that amount.
    const int height = note->heightForWidth(width);
    note->setGeometry(margin, this->height(), width, height);
    setFixedSize(this->width(), this->height() + height + margin);
}

void CHotKeysDlg::accept() {
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const RowControls& controls = rows_[size_t(row)];
        // The values are listed alt, ctrl, shift, windows, then key name. Aggregate initialisation
        // follows HotkeyCombination's member order, so that order must match.
        Hotkeys[size_t(row)] = {controls.alt->isChecked(), controls.ctrl->isChecked(), controls.shift->isChecked(),
                                controls.windows->isChecked(), controls.key->text().toStdString()};
    }
    // Hotkeys already holds the new values at this point, so a caller reading it after exec sees
    // the set that was written.
    WriteHotkeys(store_, Hotkeys);
    QDialog::accept();
}
