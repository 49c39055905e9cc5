/*
 * Start writes the picture to a file named from counter_, reports the file's size, and hands its
 * URL to runDrag_, which tests can replace. Only a copy drop advances counter_ and records the
 * file in droppedFiles_; any other outcome deletes the file. The destructor removes every recorded
 * file.
 */
#include "app/DragOutSource.h"

#include "document/CVistrelDoc.h"
#include "document/DocumentFiles.h"
#include "io/DragOut.h"
#include "settings/ProgramFolder.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

Qt::DropAction RunPlatformDrag(QWidget* source, const QList<QUrl>& urls) {
    auto* drag = new QDrag(source);
    auto* data = new QMimeData;
    data->setUrls(urls);
    drag->setMimeData(data);
    // exec blocks until the drop or the cancel; the drag is parented to the source widget.
    return drag->exec(Qt::CopyAction);
}

uint64_t FileBytes(const std::string& path) {
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(path, error);
    // A file that cannot be measured is reported as 0 bytes.
    return error ? 0 : bytes;
}

}  // namespace

DragOutSource::DragOutSource() : runDrag_(RunPlatformDrag) {}

DragOutSource::~DragOutSource() {
    for (const std::string& path : droppedFiles_) std::remove(path.c_str());
}

bool DragOutSource::Start(CVistrelDoc& document, QWidget* source, const StatusReporter& report) {
    return document.HasImage() && Start(document, *document.ProcessedImage(), source, report);
}

bool DragOutSource::Start(CVistrelDoc& document, const RgbImage& picture, QWidget* source,
                          const StatusReporter& report) {
    // With dragging off, nothing is written and the caller learns that no drag ran.
    if (!document.Drag) return false;
    const std::string path = DragOutFileName(ProgramFolder(), counter_, document.DragType);
    SavePictureAs(document, picture, path);
    report(QString::fromStdString(DragOutStatusText(counter_, DragOutExtension(document.DragType), FileBytes(path))));
    lastPath_ = path;

    if (runDrag_(source, {QUrl::fromLocalFile(QString::fromStdString(path))}) == Qt::CopyAction) {
        ++counter_;
        droppedFiles_.push_back(path);
    } else {
        // A cancelled drag deletes its file, and counter_ stays put so the next drag reuses the
        // name.
        std::remove(path.c_str());
    }
    return true;
}
