#pragma once
// Dialog units: the forms and dialogs are laid out in units of the dialog font's average
// character size, as the Windows base-unit rule has it (x * average width / 4, y * height / 8),
// so the layout keeps its proportions with whatever font stands in for the design's 9-point one.

#include <QFont>
#include <QRect>
#include <QSize>

// The face every form and dialog uses: WenQuanYi Micro Hei 9 point where installed (the
// design's CJK face), otherwise the application's font at 9 point.
QFont DialogFont();

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;

    int AverageCharWidth() const { return averageWidth_; }
    int CharHeight() const { return height_; }

private:
    int averageWidth_;
    int height_;
};
