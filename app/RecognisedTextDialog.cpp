/*
 * A dialog that holds the recognised text for editing. Its copy button puts the edited plain text
 * on the clipboard and closes with accept; its close button rejects. Because neither button is an
 * auto-default, Enter stays in the text box.
 */
#include "app/RecognisedTextDialog.h"

#include "app/Texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

RecognisedTextDialog::RecognisedTextDialog(const QString& text, QWidget* parent)
    : QDialog(parent), textBox_(new QPlainTextEdit(text, this)) {
    setWindowTitle(Texts::tr("识别出的文字"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Texts::tr("检查并修改识别出的文字，然后复制到剪贴板："), this));
    layout->addWidget(textBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* copy = new QPushButton(Texts::tr("复制(&C)"), this);
    auto* close = new QPushButton(Texts::tr("关闭"), this);
    // Enter in the text box breaks the line; the copy button is taken with Alt+C or a click.
    copy->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &RecognisedTextDialog::CopyText);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // An opening size in logical pixels; the user may resize the dialog.
    resize(520, 320);
    // Focus starts in the text box, so the user can edit at once.
    textBox_->setFocus();
}

void RecognisedTextDialog::CopyText() {
    QGuiApplication::clipboard()->setText(textBox_->toPlainText());
    // Copying also closes the dialog as accepted, so the caller can tell a copy from a close.
    accept();
}
