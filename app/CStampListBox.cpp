/*
 * Lists stamp entries with a preview and a caption for each. Fill stores each entry's full path as
 * the item text and a cropped preview under a separate data role. The delegate draws every item at
 * the same fixed size: a background that shows selection, the preview placed by
 * StampPreviewOffset, and the display name in a strip along the bottom. EntryAt gives back the
 * stored path for a row.
 */
#include "app/CStampListBox.h"

#include "annotate/StampFiles.h"
#include "annotate/StampPreview.h"
#include "app/RgbQImage.h"
#include "codec/ImgKit.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Kept apart from Qt::DisplayRole, which holds the full path that EntryAt returns.
constexpr int kPreviewRole = Qt::UserRole + 1;
// Height in pixels of the caption strip; with 114-pixel items the caption starts 104 pixels below
// the item's top.
constexpr int kCaptionRows = 10;

class StampItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every item gets the same size whatever it holds, which matches setUniformItemSizes in the
    // constructor.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(kStampListWidth, kStampItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!index.isValid()) return;
        const bool selected = option.state & QStyle::State_Selected;
        // Uses kStampItemHeight rather than option.rect's height, and the clip keeps a large
        // preview inside its own item.
        const QRect item(option.rect.topLeft(), QSize(option.rect.width(), kStampItemHeight));
        painter->save();
        painter->setClipRect(item);
        painter->fillRect(item, selected ? QColor(255, 0, 0) : QColor(255, 255, 0xE0));
        // A stamp whose bitmap failed to load has a null preview and shows only its background and
        // caption.
        const QImage preview = index.data(kPreviewRole).value<QImage>();
        if (!preview.isNull()) {
            const PreviewOffset offset = StampPreviewOffset(preview.width(), preview.height());
            painter->drawImage(item.topLeft() + QPoint(offset.x, offset.y), preview);
        }
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(9);
        painter->setFont(font);
        painter->setPen(selected ? QColor(255, 255, 0xE1) : QColor(0, 0, 255));
        const QRect caption(item.left() + 2, item.top() + kStampItemHeight - kCaptionRows, item.width() - 2,
                            kCaptionRows);
        // The caption is worked out from the path when the item is painted; the item text itself
        // stays the path.
        const QString name =
            QString::fromStdString(StampDisplayName(index.data(Qt::DisplayRole).toString().toStdString()));
        painter->drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, name);
        painter->restore();
    }
};

// Only what an item can show is kept: the item's area beyond the inset.
QImage PreviewFor(const std::string& entry) {
    // A file that does not load gives a null QImage. For example, a 200×80 bitmap is cut to
    // 124×80, keeping its top-left part.
    const std::optional<RgbImage> preview = ImgLoadBmp(entry);
    if (!preview) return {};
    return RgbImageView(*preview).copy(0, 0, std::min(preview->width, kStampListWidth),
                                       std::min(preview->height, kStampItemHeight));
}

}  // namespace

CStampListBox::CStampListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new StampItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // The list is exactly one item wide.
    setFixedWidth(kStampListWidth);
}

void CStampListBox::Fill(const std::vector<std::string>& entries) {
    // Removes the previous items, so calling Fill again replaces the list instead of adding to it.
    clear();
    for (const std::string& entry : entries) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry), this);
        // Each bitmap is loaded here, one after another, while the list is filled.
        item->setData(kPreviewRole, PreviewFor(entry));
    }
}

QString CStampListBox::EntryAt(int row) const {
    const QListWidgetItem* entry = item(row);
    // A row outside the list gives an empty string.
    return entry ? entry->text() : QString();
}
