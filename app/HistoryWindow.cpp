/*
 * A dialog over one CaptureHistory folder. Refresh rebuilds the list from the disk, and each item
 * carries its entry id under kIdRole; the buttons and item activation act on the current item
 * through OpenSelected. OpenSelected looks the entry up by that id, so an entry removed or damaged
 * since listing is noticed only then; on failure the list is refreshed and the note gives the
 * reason. Reopening hands the entry to the document, while pinning and clearing only emit signals.
 * The owner then fetches SelectedPicture, or clears the history and calls ShowCleared.
 */
#include "app/HistoryWindow.h"

#include "app/RgbQImage.h"
#include "app/Texts.h"
#include "codec/ImgKit.h"
#include "history/EntryReopening.h"
#include "history/HistoryTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Each item keeps its entry id here, so opening never depends on the row's position.
constexpr int kIdRole = Qt::UserRole;
constexpr QSize kThumbnailBox{160, 120};

QString EntryText(const HistoryEntry& entry) {
    const QString saved = entry.savedPath.empty() ? Texts::tr("未自动保存") : QString::fromStdString(entry.savedPath);
    // Three lines: the entry's time, its size in pixels, and the auto-saved path or a fixed text
    // when nothing was saved.
    return QString::fromStdString(EntryTimeText(entry.time)) + "\n" +
           Texts::tr("%1 × %2 像素").arg(entry.width).arg(entry.height) + "\n" + saved;
}

}  // namespace

HistoryWindow::HistoryWindow(CVistrelDoc& document, std::string folder, QWidget* parent)
    : QDialog(parent), document_(document), history_(std::move(folder)) {
    setWindowTitle(Texts::tr(kHistoryWindowTitle));
    list_ = new QListWidget(this);
    list_->setIconSize(kThumbnailBox);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAccessibleName(Texts::tr(kHistoryWindowTitle));
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(Texts::tr("打开(&O)"), QDialogButtonBox::AcceptRole);
    pin_ = buttons->addButton(Texts::tr("钉到屏幕上(&P)"), QDialogButtonBox::ActionRole);
    QPushButton* clear = buttons->addButton(Texts::tr("清除历史(&C)..."), QDialogButtonBox::DestructiveRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(Texts::tr("关闭"));
    // Enter opens the entry through the list, not through a default button.
    for (QPushButton* button : {open_, pin_, clear, close}) button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    resize(520, 560);

    // itemActivated covers both double-click and Enter.
    connect(list_, &QListWidget::itemActivated, this, [this] { ReopenSelected(); });
    // Both entry buttons need a current item, and listeners hear of every change of selection.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        EnableEntryButtons();
        emit selectionChanged();
    });
    connect(pin_, &QPushButton::clicked, this, [this] { emit pinRequested(); });
    connect(open_, &QPushButton::clicked, this, [this] { ReopenSelected(); });
    connect(clear, &QPushButton::clicked, this, [this] { emit clearRequested(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void HistoryWindow::Refresh() {
    list_->clear();
    HistoryListing listing = history_.List();
    for (const HistoryEntry& entry : listing.entries) {
        const std::string thumbnailPath = history_.ThumbnailPath(entry.id);
        // A thumbnail that does not load drops the whole entry from the list, and the note names
        // the entry id and the thumbnail's file name.
        std::optional<RgbImage> thumbnail = ImgLoadPng(thumbnailPath);
        if (!thumbnail) {
            const std::string file = std::filesystem::path(thumbnailPath).filename().string();
            listing.problems.push_back(WithValues(Translated(kHistoryEntryDamaged),
                                                  {entry.id, WithValues(Translated(kHistoryFileUnreadable), {file})}));
            continue;
        }
        // The copy gives the QImage its own pixels, so the pixmap does not depend on thumbnail,
        // which is destroyed at the end of this pass.
        auto* item = new QListWidgetItem(QPixmap::fromImage(RgbImageView(*thumbnail).copy()), EntryText(entry), list_);
        item->setData(kIdRole, QString::fromStdString(entry.id));
    }
    QStringList problems;
    for (const std::string& problem : listing.problems) problems << QString::fromStdString(problem);
    // Listing problems and thumbnail problems share the note, one per line; an empty note is
    // hidden so it takes no room.
    note_->setText(problems.join('\n'));
    note_->setVisible(!problems.isEmpty());
    // EnableEntryButtons is also called directly, so the buttons match an empty list too.
    if (list_->count() > 0) list_->setCurrentRow(0);
    EnableEntryButtons();
}

void HistoryWindow::EnableEntryButtons() {
    const bool selected = list_->currentItem() != nullptr;
    open_->setEnabled(selected);
    pin_->setEnabled(selected);
}

void HistoryWindow::ShowCleared() {
    // Nothing is read from the disk here: listing now could still show entries the queue has not
    // yet deleted.
    list_->clear();
    note_->clear();
    note_->hide();
    EnableEntryButtons();
}

QString HistoryWindow::Note() const {
    return note_->text();
}

std::optional<OpenedEntry> HistoryWindow::OpenSelected() {
    const QListWidgetItem* item = list_->currentItem();
    if (!item) return std::nullopt;
    HistoryOpenResult open = history_.Open(item->data(kIdRole).toString().toStdString());
    if (!open.opened) {
        // Gone or damaged since it was listed: the list shows what is there now, the line why.
        Refresh();
        // Refresh rewrites the note, so the open failure is set after it and replaces the listing
        // problems.
        note_->setText(QString::fromStdString(open.message));
        note_->show();
    }
    // Empty on failure, so the callers do nothing further.
    return std::move(open.opened);
}

void HistoryWindow::ReopenSelected() {
    if (std::optional<OpenedEntry> entry = OpenSelected()) ReopenEntry(document_, std::move(*entry));
}

std::optional<RgbImage> HistoryWindow::SelectedPicture() {
    std::optional<OpenedEntry> entry = OpenSelected();
    if (!entry) return std::nullopt;
    // Goes through the same open as reopening, so a failure here also refreshes the list and
    // explains why.
    return FinishedPicture(std::move(*entry), document_);
}
