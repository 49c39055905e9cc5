#pragma once
// Chooses what "涂黑文字" covers: e-mail addresses, runs of six or more digits, or the user's own
// regular expression. OK with an expression that does not compile says so and keeps the dialog.

#include "ocr/TextPatterns.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <regex>

class QLineEdit;
class QRadioButton;

class RedactTextDialog : public QDialog {
    Q_OBJECT
public:
    // `complain` shows a message about the user's expression.
    RedactTextDialog(QWidget* parent, std::function<void(const std::string&)> complain);

    // After OK: the chosen pattern's expression.
    const std::optional<std::regex>& Expression() const { return expression_; }

    QRadioButton* Choice(TextPattern pattern) const;
    QLineEdit* CustomEdit() const { return custom_; }

    void accept() override;

private:
    TextPattern Chosen() const;

    std::function<void(const std::string&)> complain_;
    QRadioButton* email_;
    QRadioButton* digits_;
    QRadioButton* own_;
    QLineEdit* custom_;
    std::optional<std::regex> expression_;
};
