#pragma once
// The text read from the picture, in a box the user can correct before "复制" puts it on the
// clipboard as plain text.

#include <QDialog>

class QPlainTextEdit;

class RecognisedTextDialog : public QDialog {
    Q_OBJECT
public:
    RecognisedTextDialog(const QString& text, QWidget* parent);

    QPlainTextEdit* TextBox() const { return textBox_; }

private:
    void CopyText();

    QPlainTextEdit* textBox_;
};
