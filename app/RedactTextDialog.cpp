/*
 * Offers a choice of the three TextPattern kinds, with a line for the user's own expression. OK
 * builds the expression through PatternExpression and keeps the dialog open with a complaint when
 * it fails or the own expression is empty. Choice and CustomEdit hand out the widgets themselves.
 */
#include "app/RedactTextDialog.h"

#include "app/Texts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

RedactTextDialog::RedactTextDialog(QWidget* parent, std::function<void(const std::string&)> complain)
    : QDialog(parent),
      complain_(std::move(complain)),
      email_(new QRadioButton(Texts::tr("电子邮件地址(&E)"), this)),
      digits_(new QRadioButton(Texts::tr("6 位或更多的连续数字(&D)"), this)),
      own_(new QRadioButton(Texts::tr("正则表达式(&R)："), this)),
      custom_(new QLineEdit(this)) {
    setWindowTitle(Texts::tr("涂黑文字"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(email_);
    layout->addWidget(digits_);
    layout->addWidget(own_);
    layout->addWidget(custom_);
    // E-mail addresses are chosen when the dialog opens, so Chosen always has an answer.
    email_->setChecked(true);
    // Choosing one's own expression is to type it, and typing one chooses it.
    connect(own_, &QRadioButton::toggled, this, [this](bool chosen) {
        if (chosen) custom_->setFocus();
    });
    // textEdited fires only for the user's typing, not for setText, so filling the line from code
    // leaves the choice alone.
    connect(custom_, &QLineEdit::textEdited, this, [this] { own_->setChecked(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(Texts::tr("确定"), this);
    auto* cancel = new QPushButton(Texts::tr("取消"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &RedactTextDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Custom, and any value without a case of its own, maps to the own-expression button.
QRadioButton* RedactTextDialog::Choice(TextPattern pattern) const {
    switch (pattern) {
        case TextPattern::EmailAddress: return email_;
        case TextPattern::DigitRun: return digits_;
        case TextPattern::Custom: break;
    }
    return own_;
}

TextPattern RedactTextDialog::Chosen() const {
    if (email_->isChecked()) return TextPattern::EmailAddress;
    if (digits_->isChecked()) return TextPattern::DigitRun;
    return TextPattern::Custom;
}

void RedactTextDialog::accept() {
    // Read even when another choice is made, since PatternExpression takes it either way.
    const std::string custom = custom_->text().toStdString();
    expression_ = PatternExpression(Chosen(), custom);
    // An empty own expression counts as a failure even if it compiles, since it would match
    // everywhere.
    if (!expression_ || (Chosen() == TextPattern::Custom && custom.empty())) {
        // Cleared, so Expression() stays empty after a rejected OK.
        expression_.reset();
        // The message quotes the line as typed.
        complain_(Texts::tr("“%1”不是有效的正则表达式。").arg(custom_->text()).toStdString());
        // Focus goes back to the line so the user can correct it.
        custom_->setFocus();
        return;
    }
    QDialog::accept();
}
