/*
 * Fills a combo box with the installed caption families and draws each item through a custom
 * delegate. Fill stores one LogicalFont per family in records_ and puts that record's index into
 * the item's data under Qt::UserRole. The delegate and SelectedFont both reach the record through
 * RecordAt with that index.
 */
#include "app/CFontPreviewCombo.h"

#include "app/FontFamilies.h"
#include "platform/LogicalFontQt.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kRecordRole = Qt::UserRole;
constexpr int kSamplePoints = 15;

class FontItemDelegate : public QStyledItemDelegate {
public:
    FontItemDelegate(const CFontPreviewCombo* combo)
        : QStyledItemDelegate(const_cast<CFontPreviewCombo*>(combo)), combo_(combo) {
        labelFont_ = QFont(QStringLiteral("Arial"));
        labelFont_.setPixelSize(10);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), kFontItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? QColor(192, 128, 128) : QColor(Qt::white));
        // An item without a record is painted as a plain background, in the selected colour or
        // white.
        const LogicalFont* record = index.isValid() ? combo_->RecordAt(index.data(kRecordRole).toInt()) : nullptr;
        if (record) {
            const QPoint origin = option.rect.topLeft() + QPoint(3, 0);
            painter->setFont(labelFont_);
            painter->setPen(QColor(0, 0, 255));
            // The family name fills the top 12 pixels of the 40-pixel item, and the sample below
            // gets the remaining 28.
            painter->drawText(QRect(origin, QSize(option.rect.width() - 3, 12)), Qt::AlignLeft | Qt::AlignTop,
                              index.data(Qt::DisplayRole).toString());
            QFont sample = FontFromRecord(*record);
            // Every sample is set to 15 points whatever the record's height, so all items show
            // their letters at one size.
            sample.setPointSize(kSamplePoints);
            painter->setFont(sample);
            painter->setPen(selected ? Qt::white : Qt::black);
            painter->drawText(QRect(origin + QPoint(0, 12), QSize(option.rect.width() - 3, kFontItemHeight - 12)),
                              Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ABCDabcd"));
        }
        painter->restore();
    }

private:
    const CFontPreviewCombo* combo_;
    QFont labelFont_;
};

}  // namespace

CFontPreviewCombo::CFontPreviewCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new FontItemDelegate(this));
    setMinimumHeight(kFontItemHeight);
}

void CFontPreviewCombo::Fill() {
    clear();
    records_.clear();
    for (const QString& family : InstalledCaptionFamilies()) {
        // The item's data is the index its record is about to get: the first family gets 0, the
        // second 1, and push_back keeps them in step.
        addItem(family, int(records_.size()));
        records_.push_back(RecordForFamily(family));
    }
}

int CFontPreviewCombo::SelectedFont(LogicalFont& record) const {
    const int index = currentIndex();
    // A missing selection and data outside records_ both give -1.
    const LogicalFont* selected = index >= 0 ? RecordAt(itemData(index, kRecordRole).toInt()) : nullptr;
    if (!selected) return -1;
    record = *selected;
    return index;
}

const LogicalFont* CFontPreviewCombo::RecordAt(int index) const {
    return index >= 0 && size_t(index) < records_.size() ? &records_[size_t(index)] : nullptr;
}
