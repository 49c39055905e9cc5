/*
 * Runs the File menu's load-marks and save-marks commands. QueryCommand enables loading only while
 * a picture is open, and saving only while the document has marks. RunCommand sends each id to
 * Load or Save, and both ask for a file through ChooseFile. Its dialog opens in the folder of the
 * path last remembered in the profile store. A path is remembered only after its file was read or
 * written. A failure shows the reader's or writer's message and leaves the marks and the
 * remembered path as they were.
 */
#include "app/MarkFileCommands.h"

#include "app/FileDialogs.h"
#include "document/CVistrelDoc.h"
#include "markup/MarkupFile.h"
#include "platform/QtProfileStore.h"
#include "shell/CommandIds.h"

#include <QFileDialog>

namespace {

// Both dialogs start where the last mark file was read or written.
constexpr const char* kSection = "Marks";
constexpr const char* kPathName = "Path";

// The chosen file, or nothing when the dialog was cancelled.
QString ChooseFile(QWidget* parent, const char* title, QFileDialog::AcceptMode mode) {
    QtProfileStore store;
    QFileDialog dialog(parent);
    PrepareFileDialog(dialog, title, kMarksFileList,
                      FolderOfRememberedPath(QString::fromStdString(store.GetString(kSection, kPathName, ""))));
    dialog.setAcceptMode(mode);
    // A save may name a file that does not exist yet; an open must pick an existing one.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without a suffix gets ".json" added.
    if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix("json");
    // An empty string stands for a cancelled dialog or one that returned no file, and callers stop
    // on it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void RememberPath(const std::string& path) {
    QtProfileStore store;
    store.WriteString(kSection, kPathName, path);
}

}  // namespace

CommandState MarkFileCommands::QueryCommand(int id) const {
    switch (id) {
        case CommandId::LoadMarks: return document_.HasImage() ? CommandState::Enabled : CommandState::Disabled;
        case CommandId::SaveMarks:
            return document_.Marks().items.empty() ? CommandState::Disabled : CommandState::Enabled;
        default: return CommandState::NotHandled;
    }
}

bool MarkFileCommands::RunCommand(int id) {
    switch (id) {
        case CommandId::LoadMarks: Load(); return true;
        case CommandId::SaveMarks: Save(); return true;
        default: return false;
    }
}

void MarkFileCommands::Load() {
    // Checked again here because RunCommand dispatches without asking QueryCommand.
    if (!document_.HasImage()) return;
    const QString chosen = ChooseFile(view_, kLoadMarksTitle, QFileDialog::AcceptOpen);
    if (chosen.isEmpty()) return;
    const std::string path = chosen.toStdString();
    MarkupReadResult read = ReadMarkupFile(path);
    if (!read.markup) {
        document_.ShowMessage(read.message);
        return;
    }
    // Remembered only once the file has been read, so the next dialog does not start beside an
    // unreadable file.
    RememberPath(path);
    document_.SetMarks(std::move(*read.markup), view_);
}

void MarkFileCommands::Save() {
    const QString chosen = ChooseFile(view_, kSaveMarksTitle, QFileDialog::AcceptSave);
    if (chosen.isEmpty()) return;
    const std::string path = chosen.toStdString();
    // An empty string from the writer means success; anything else is the message to show.
    if (const std::string failure = WriteMarkupFile(path, document_.Marks()); !failure.empty()) {
        document_.ShowMessage(failure);
        return;
    }
    RememberPath(path);
}
