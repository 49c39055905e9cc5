#pragma once
// Dragging the picture out of the view (or a pin) as a file: each drag writes a temporary
// "ddimage<counter>.<ext>" in the program's folder and offers it to the drop target by its URL.
// The counter moves on only when a drop took place; a cancelled drag deletes its file at once
// and the next one reuses the number. Files that were dropped stay until this object goes (at
// exit), because the target may read them later.

#include <QList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CVistrelDoc;
class QWidget;
struct RgbImage;

class DragOutSource {
public:
    // Runs the platform drag of the given file URLs with copy as the only action; returns the
    // action the drop target took (Qt::IgnoreAction when the drag was cancelled).
    using DragRunner = std::function<Qt::DropAction(QWidget* source, const QList<QUrl>& urls)>;
    // Shows the size line of the file just written.
    using StatusReporter = std::function<void(const QString& text)>;

    DragOutSource();
    ~DragOutSource();
    DragOutSource(const DragOutSource&) = delete;
    DragOutSource& operator=(const DragOutSource&) = delete;

    // Does nothing unless Drag is on and there is a processed picture; true when a drag ran.
    bool Start(CVistrelDoc& document, QWidget* source, const StatusReporter& report);
    // The same for another picture (a pinned one), in the document's drag-out format.
    bool Start(CVistrelDoc& document, const RgbImage& picture, QWidget* source, const StatusReporter& report);

    // Tests stand in for the user's drag here.
    void SetDragRunner(DragRunner runner) { runDrag_ = std::move(runner); }

    const std::string& LastPath() const { return lastPath_; }
    int32_t Counter() const { return counter_; }
    const std::vector<std::string>& DroppedFiles() const { return droppedFiles_; }

private:
    DragRunner runDrag_;
    std::string lastPath_;
    std::vector<std::string> droppedFiles_;
    int32_t counter_ = 0;
};
