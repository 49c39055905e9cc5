#pragma once
// The capture history's window: the kept captures newest first, each with its thumbnail, time,
// size and the file auto-save wrote. Opening one (double-click, Enter or the Open button) brings
// its raw picture, options and marks back into the document for editing and exporting again; a
// damaged entry is left out of the list and the line under it says why. The Pin button asks for
// the selected entry's finished picture on the screen.

#include "history/CaptureHistory.h"

#include <QDialog>

#include <optional>
#include <string>

class CVistrelDoc;
class QLabel;
class QListWidget;
class QPushButton;

inline constexpr const char* kHistoryWindowTitle = QT_TRANSLATE_NOOP("Grabora", "截图历史");
inline constexpr const char* kClearHistoryQuestion =
    QT_TRANSLATE_NOOP("Grabora", "删除截图历史中保存的全部截图吗？此操作无法撤消。");

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(CVistrelDoc& document, std::string folder, QWidget* parent);

    // Lists the entries as they are on the disk now; the newest is selected.
    void Refresh();
    // The list emptied at once: the entries go on the write queue's thread.
    void ShowCleared();
    // The selected entry's finished picture, as opening it would show it; nothing without a
    // selection or for an entry that cannot be read (the window then says why).
    std::optional<RgbImage> SelectedPicture();
    // The line under the list: the entries passed over, or the last entry that could not be opened.
    QString Note() const;

signals:
    void clearRequested();
    // The Pin button: the selected entry's finished picture is wanted on the screen.
    void pinRequested();
    // Another entry is selected, or none.
    void selectionChanged();

private:
    std::optional<OpenedEntry> OpenSelected();
    void ReopenSelected();
    void EnableEntryButtons();

    CVistrelDoc& document_;
    CaptureHistory history_;
    QListWidget* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* pin_ = nullptr;
};
