#include "app/DialogUnits.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace {

constexpr const char* kDialogFace = "WenQuanYi Micro Hei";
constexpr int kDialogPointSize = 9;

// The base-unit rule rounds like MulDiv: to the nearest pixel.
int Scale(int units, int numerator, int denominator) {
    const long long scaled = static_cast<long long>(units) * numerator;
    return static_cast<int>(scaled >= 0 ? (scaled + denominator / 2) / denominator
                                        : -((-scaled + denominator / 2) / denominator));
}

}  // namespace

QFont DialogFont() {
    QFont font = QFontDatabase::hasFamily(kDialogFace) ? QFont(kDialogFace) : QApplication::font();
    font.setPointSize(kDialogPointSize);
    return font;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded, as the base-unit rule measures it.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    averageWidth_ = (letters / 26 + 1) / 2;
    height_ = metrics.height();
}

int DialogUnits::X(int units) const {
    return Scale(units, averageWidth_, 4);
}

int DialogUnits::Y(int units) const {
    return Scale(units, height_, 8);
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    // Corners are mapped, as the platform maps a dialog rectangle, so neighbours meet exactly.
    return QRect(QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1));
}

QSize DialogUnits::Size(int width, int height) const {
    return QSize(X(width), Y(height));
}
