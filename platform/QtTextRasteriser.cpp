/*
 * Lays out caption text with Qt's QTextLayout, measures its height, and renders it into a bitmap
 * with one byte of ink per pixel. Both entry points hold one mutex for the whole call and lay the
 * text out afresh each time, so a measured height and a render of the same caption agree. Render
 * draws black on white into grayscale bands of at most kBandRows rows. It shifts the painter so
 * each band shows its own slice of the layout, then thresholds every pixel into ink.
 */
#include "platform/QtTextRasteriser.h"

#include "platform/LogicalFontQt.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// Shared by MeasureHeight and Render, so Qt's text engine is only ever used by one thread at a
// time.
std::mutex gEngineMutex;

// Drawn a band of rows at a time, so a very wide caption never needs a large scratch image.
constexpr int32_t kBandRows = 64;

struct LaidOutText {
    std::unique_ptr<QTextLayout> layout;
    int64_t height = 0;
};

Qt::Alignment AlignmentOf(CaptionAlign align) {
    switch (align) {
        case CaptionAlign::Centre: return Qt::AlignHCenter;
        case CaptionAlign::Right: return Qt::AlignRight | Qt::AlignAbsolute;
        case CaptionAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

// Lines wrap between words, or inside a word that is wider than the line on its own.
LaidOutText LayOut(const CaptionLayout& caption) {
    QString text = QString::fromStdString(caption.text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Qt breaks a line within one paragraph at a LineSeparator. CRLF is folded first, so "a\r\nb"
    // gives one break, not two.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QFont font = FontFromRecord(caption.font);
    font.setStyleStrategy(QFont::NoAntialias);

    LaidOutText result;
    result.layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(AlignmentOf(caption.align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    result.layout->setTextOption(option);
    // Each line is placed directly under the one before it. The height is the sum of the line
    // heights, rounded up: three lines of 15.4 give 46.2, so 47.
    qreal y = 0;
    result.layout->beginLayout();
    for (QTextLine line = result.layout->createLine(); line.isValid(); line = result.layout->createLine()) {
        line.setLineWidth(caption.width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    result.layout->endLayout();
    result.height = int64_t(qCeil(y));
    return result;
}

}  // namespace

std::optional<int64_t> QtTextRasteriser::MeasureHeight(const CaptionLayout& layout) {
    std::lock_guard<std::mutex> lock(gEngineMutex);
    // A width of zero or less gives no height, rather than a layout with nothing to wrap into.
    if (layout.width <= 0) return std::nullopt;
    return LayOut(layout).height;
}

std::optional<MonoBitmap> QtTextRasteriser::Render(const CaptionLayout& layout, int32_t rows) {
    std::lock_guard<std::mutex> lock(gEngineMutex);
    if (layout.width <= 0 || rows < 0) return std::nullopt;
    const LaidOutText text = LayOut(layout);
    MonoBitmap bitmap{layout.width, rows, std::vector<uint8_t>(size_t(layout.width) * size_t(rows), 0)};
    // Rows at and below clipHeight are never drawn and keep their zero (no ink), although the
    // bitmap still has all `rows` rows.
    const int32_t drawnRows = std::min(rows, layout.clipHeight);
    for (int32_t top = 0; top < drawnRows; top += kBandRows) {
        const int32_t bandRows = std::min(kBandRows, drawnRows - top);
        QImage band(layout.width, bandRows, QImage::Format_Grayscale8);
        if (band.isNull()) return std::nullopt;
        band.fill(255);
        {
            QPainter painter(&band);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setPen(Qt::black);
            // The painter is shifted up by `top`, so row 0 of the band shows layout row `top`. The
            // clip rectangle limits drawing to that band.
            painter.translate(0, -top);
            text.layout->draw(&painter, QPointF(0, 0), {}, QRectF(0, top, layout.width, bandRows));
        }
        for (int32_t y = 0; y < bandRows; ++y) {
            const uchar* source = band.constScanLine(y);
            uint8_t* ink = bitmap.ink.data() + size_t(top + y) * size_t(layout.width);
            // Grayscale values below 128 count as ink (1), and all others as paper (0).
            for (int32_t x = 0; x < layout.width; ++x) ink[x] = source[x] < 128 ? 1 : 0;
        }
    }
    return bitmap;
}
