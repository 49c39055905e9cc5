/*
 * Shows a save dialog for the auto-save name and stores the chosen path, normalised by
 * AutoSaveNameFromChoice, in the document's Filename.
 */
#include "app/AutoSaveNameDialog.h"

#include "app/FileDialogs.h"
#include "document/CVistrelDoc.h"
#include "io/FileNaming.h"

#include <QFileDialog>

namespace {

QString FolderOfName(const std::string& name) {
    // A name without '/' yields an empty folder string.
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? QString() : QString::fromStdString(name.substr(0, slash));
}

}  // namespace

bool ChooseAutoSaveName(CVistrelDoc& document, QWidget* parent) {
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog, kAutoSaveNameTitle, kAutoSaveNameList, FolderOfName(document.Filename));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No default suffix: a name typed without an extension becomes a .bmp by the naming rule.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;

    // Only the first selected path is used; an empty selection was already treated as Cancel.
    document.Filename = AutoSaveNameFromChoice(dialog.selectedFiles().first().toStdString());
    return true;
}
