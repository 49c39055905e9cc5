#pragma once
// The text tool's box, typed in place over the picture in the mark's font, size and colour, on a
// transparent ground so the picture shows through. Several lines; any input method. Ctrl+Enter
// or the focus leaving for another widget finishes it, Escape cancels it. It grows with its text.

#include <QPlainTextEdit>

class MarkTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // font: the mark's family at its pixel size.
    MarkTextBox(QWidget* parent, const QFont& font, const QColor& colour, const QString& text);

    // A colour or font chosen on the tool bar while the box is open.
    void Restyle(const QFont& font, const QColor& colour);

signals:
    void finished();
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FitText();
};
