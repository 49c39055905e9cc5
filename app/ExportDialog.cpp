#include "app/ExportDialog.h"

#include "app/FileDialogs.h"
#include "document/CVistrelDoc.h"
#include "document/DocumentFiles.h"
#include "settings/RecentFileList.h"

#include <QFileDialog>

namespace {

// A name typed without an extension takes the one of the entry chosen at the time.
void FollowEntryWithDefaultSuffix(QFileDialog& dialog) {
    const auto follow = [&dialog] {
        const int entry = ChosenEntry(dialog);
        // Each filter reads "label (*.ext)".
        if (entry >= 1) dialog.setDefaultSuffix(dialog.nameFilters().at(entry - 1).section(u'.', -1).chopped(1));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
    follow();
}

}  // namespace

void ExportImage(CVistrelDoc& document, ProfileStore& store, QWidget* parent) {
    if (!document.HasImage()) return;
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog, kExportTitle, kExportList,
                      FolderOfRememberedPath(QString::fromStdString(store.GetString("Export", "Path", ""))));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    FollowEntryWithDefaultSuffix(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    const std::string path = dialog.selectedFiles().first().toStdString();
    const int entry = ChosenEntry(dialog);
    if (entry < 1) return;
    // Remembered only once written: a place that refused the file must not be where every later
    // dialog starts.
    if (!ExportPicture(document, path, ExportFormat(entry))) return;
    store.WriteString("Export", "Path", path);
    NoteRecentFile(store, path);
}
