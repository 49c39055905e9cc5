/*
 * Runs the open dialog for one existing picture file and remembers the choice in the profile
 * store.
 */
#include "app/OpenDialog.h"

#include "app/FileDialogs.h"
#include "settings/ProfileStore.h"

#include <QFileDialog>

std::string ChooseImageToOpen(ProfileStore& store, QWidget* parent) {
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog, kOpenTitle, kOpenList,
                      FolderOfRememberedPath(QString::fromStdString(store.GetString("Import", "Path", ""))));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancel, or an accepted dialog with no selection, returns an empty string and leaves the
    // stored path as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};

    const std::string path = dialog.selectedFiles().first().toStdString();
    // The path is stored before the caller opens the file, so it is remembered even if loading the
    // file then fails.
    store.WriteString("Import", "Path", path);
    return path;
}
