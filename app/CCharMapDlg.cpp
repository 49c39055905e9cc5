/*
 * Builds the character-map dialog. Two paint-only boxes, a grid of character cells and a zoom box,
 * are drawn by lambdas that read the public members Font, SelectedCode and ZoomIndex. Changing one
 * of those and calling update() on a box is therefore enough to redraw it. Clicks fall through
 * both boxes to the dialog, whose mousePressEvent turns the position into a code with
 * CharMapCodeAt, maps it to a character with CharMapCharacter and stores that in ResultText. Both
 * boxes size their letters with CharMapFont, which shrinks a font until a whole line fits a given
 * height.
 */
#include "app/CCharMapDlg.h"

#include "app/DialogUnits.h"
#include "app/Texts.h"
#include "platform/LogicalFontQt.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace {

// The grid starts at the space character. With 23 columns and 10 rows it has 230 cells for codes
// 32 to 261, so the last six cells stay empty.
constexpr int kFirstCode = 32;
constexpr int kColumns = 23;
constexpr int kRows = 10;
constexpr int kZoomHeights[] = {60, 120, 180};  // the line height of 1x, 2x and 4x
// Room left above and below the 4x line when the zoom box is sized: 180 + 2 * 4 = 188 pixels.
constexpr int kZoomMargin = 4;

// A box that only paints; clicks pass through to the dialog.
class PaintedBox : public QWidget {
public:
    PaintedBox(QWidget* parent, std::function<void(QPainter&, const QRect&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        // This attribute sends clicks on the boxes to the dialog underneath, where mousePressEvent
        // picks the code.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> paint_;
};

}  // namespace

// Works on a copy of the record set to the line height, upright and at weight 400, then shrinks
// the pixel size while the measured line is too tall.
QFont CharMapFont(const LogicalFont& record, int lineHeight) {
    LogicalFont font = record;
    font.height = lineHeight;
    font.italic = 0;
    font.weight = 400;
    QFont qfont = FontFromRecord(font);
    // The height given is that of a whole line, accents over capitals and descenders included, as
    // a positive face height means: the letters shrink until the line fits.
    for (int size = lineHeight, height = QFontMetrics(qfont).height(); size > 1 && height > lineHeight;
         height = QFontMetrics(qfont).height()) {
        // Each step scales the size by lineHeight/height but lowers it by at least one, so the
        // loop ends, at pixel size 1 at worst. Example: a 60-pixel line measured at 70 gives
        // min(59, 60*60/70 = 51) = 51, and the font is measured again.
        size = std::max(1, std::min(size - 1, size * lineHeight / height));
        qfont.setPixelSize(size);
    }
    return qfont;
}

QChar CharMapCharacter(uint8_t code) {
    static const char16_t kWindows1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Only the 32 codes from 0x80 to 0x9F go through the table, indexed by code - 0x80; every
    // other code is its own Unicode value.
    return code >= 0x80 && code < 0xA0 ? QChar(kWindows1252[code - 0x80]) : QChar(code);
}

int CharMapCodeAt(int x, int y) {
    constexpr int kCell = 26;
    // Integer division picks the row and column of 26-pixel cells: a click at (60, 30) is row 1,
    // column 2, code 32 + 23 + 2 = 57. Codes above 255 give -1.
    const int code = kFirstCode + kColumns * (y / kCell) + x / kCell;
    return code >= 0 && code <= 255 ? code : -1;
}

CCharMapDlg::CCharMapDlg(const LogicalFont& font, QWidget* parent) : QDialog(parent), Font(font) {
    setWindowTitle(Texts::tr("字符映射表"));
    setFont(DialogFont());
    const DialogUnits units(this->font());

    // Nothing is drawn while SelectedCode is still 0, as it is until the first click picks a code.
    zoom_ = new PaintedBox(this, [this](QPainter& painter, const QRect& box) {
        if (SelectedCode < 1) return;
        painter.fillRect(box, Qt::white);
        // ZoomIndex picks a 60, 120 or 180 pixel line, so the character is redrawn at the new size
        // whenever the zoom buttons call update().
        painter.setFont(CharMapFont(Font, kZoomHeights[ZoomIndex]));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString(CharMapCharacter(SelectedCode)));
    });
    // The design's box holds one line of 60 pixels; it grows to hold the 4x line whole, and the
    // dialog with it.
    QRect zoomBox = units.Rect(7, 174, 127, 37);
    const int largest = kZoomHeights[2] + 2 * kZoomMargin;
    zoomBox.setSize(zoomBox.size().expandedTo(QSize(largest, largest)));
    zoom_->setGeometry(zoomBox);
    grid_ = new PaintedBox(this, [this](QPainter& painter, const QRect& box) {
        // CellSize is 26, the same cell CharMapCodeAt divides by, so painted cells and clicked
        // codes line up. The letters get a 25-pixel line so that they fit inside a cell.
        const int c = CellSize;
        painter.fillRect(box, Qt::white);
        painter.setFont(CharMapFont(Font, c - 1));
        painter.setPen(Qt::black);
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < kColumns; ++k) {
                // Row r and column k hold code 32 + 23r + k, the inverse of CharMapCodeAt.
                const int code = kFirstCode + kColumns * r + k;
                if (code > 255) continue;
                // The selected cell is filled one pixel inside its grid lines. The letter's
                // rectangle starts at k*26 - 13 and is 52 wide, so it is centred on the cell and a
                // wide glyph can spill onto its neighbours.
                if (code == SelectedCode)
                    painter.fillRect(QRect(1 + k * c, r * c + 1, c - 2, c - 2), QColor(255, 128, 128));
                // Between the grid lines, so no line cuts through an accent.
                painter.drawText(QRect(c / 2 + k * c - c, r * c + 1, 2 * c, c - 1), Qt::AlignHCenter | Qt::AlignVCenter,
                                 QString(CharMapCharacter(uint8_t(code))));
            }
        // Grid lines go on last, so they lie over the highlight and over any letter that spills
        // out of its cell.
        painter.setPen(QPen(QColor(192, 192, 192), 1));
        for (int r = 0; r < kRows; ++r) painter.drawLine(0, r * c, box.width(), r * c);
        for (int k = 0; k < kColumns; ++k) painter.drawLine(k * c, 0, k * c, box.height());
    });
    grid_->setGeometry(units.Rect(7, 7, 409, 164));

    auto* group = new QGroupBox(Texts::tr("缩放"), this);
    group->setGeometry(units.Rect(141, 172, 130, 39));
    zoomButtons_ = new QButtonGroup(this);
    const char* labels[] = {"1x", "2x", "4x"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(labels[i]), group);
        radio->setGeometry(units.Rect(8 + 40 * i, 14, 34, 14));
        zoomButtons_->addButton(radio, i);
    }
    // The button matching ZoomIndex starts checked, which is 1x with the default of 0.
    zoomButtons_->button(ZoomIndex)->setChecked(true);
    // Only the number changes and the zoom box repaints; the grid keeps its size.
    connect(zoomButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        ZoomIndex = id;
        zoom_->update();
    });

    auto* ok = new QPushButton(Texts::tr("确定"), this);
    ok->setGeometry(units.Rect(306, 178, 50, 16));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Texts::tr("取消"), this);
    cancel->setGeometry(units.Rect(366, 178, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The height is the larger of the design height and the grown zoom box plus a 7-unit bottom
    // margin, so the 188-pixel box is not cut off.
    setFixedSize(units.X(423), std::max(units.Y(218), zoomBox.bottom() + 1 + units.Y(7)));
}

void CCharMapDlg::mousePressEvent(QMouseEvent* event) {
    // The click is made relative to the grid's top-left corner before CharMapCodeAt maps it. A
    // position that gives -1 leaves the selection as it was.
    const QPoint at = event->position().toPoint() - grid_->geometry().topLeft();
    const int code = CharMapCodeAt(at.x(), at.y());
    if (code >= 0) {
        SelectedCode = uint8_t(code);
        ResultText = QString(CharMapCharacter(SelectedCode));
        grid_->update();
        zoom_->update();
    }
    // The event still goes on to QDialog's own handling after the selection is stored.
    QDialog::mousePressEvent(event);
}
