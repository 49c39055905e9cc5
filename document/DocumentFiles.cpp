#include "document/DocumentFiles.h"

#include "io/FileErrorText.h"
#include "io/FileNaming.h"
#include "io/PictureReader.h"
#include "settings/PicturesFolder.h"

#include <filesystem>
#include <system_error>

namespace {
void Show(CVistrelDoc& document, const std::vector<std::string>& messages) {
    for (const std::string& text : messages) document.ShowMessage(text);
}

// The writer's messages with the file they are about and the system's reason.
void ShowWriteFailure(CVistrelDoc& document, const std::string& path, const PictureWriteResult& result) {
    std::vector<std::string> messages;
    for (const std::string& text : result.messages) messages.push_back(FileErrorText(path, text, result.systemError));
    Show(document, messages);
}

// A file that exists and that auto-save did not write in this run: an earlier run's capture or
// someone else's file, never to be written over.
bool HeldByOthers(const CVistrelDoc& document, const std::string& path) {
    std::error_code error;
    return !document.AutoSavedFiles.count(path) &&
           std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// The pictures folder is made on the first save into it (`path` is then not the stored name
// itself); a folder the user named is never made up, so its absence is reported.
void MakePicturesFolderFor(const std::string& storedName, const std::string& path) {
    if (path == storedName) return;
    std::error_code ignored;  // a folder that cannot be made shows up as the write's own failure
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
}
}  // namespace

std::optional<std::string> AutoSave(CVistrelDoc& document, const std::string& name) {
    const bool configured = name.empty();
    // The stored form stays as the user gave it: a bare name moves on as a bare name.
    std::string stored = configured ? document.Filename : name;
    if (!document.HasImage()) return std::nullopt;
    WaitCursorScope wait(document.Ports().waitCursor);
    std::optional<std::string> written;
    if (std::optional<ExportFormat> format = AutoSaveFormatFor(stored)) {
        if (configured) {
            stored = FirstFreeName(stored, [&](const std::string& candidate) {
                return HeldByOthers(document, AutoSavePathOf(candidate, document.PicturesFolder()));
            });
        }
        const std::string path = configured ? AutoSavePathOf(stored, document.PicturesFolder()) : stored;
        if (configured) MakePicturesFolderFor(stored, path);
        PictureWriteResult result = WritePicture(path, *document.ProcessedImage(), *format, document.JPG);
        ShowWriteFailure(document, path, result);
        if (result.reductionFailed) return std::nullopt;
        if (result.written) written = path;
        if (configured) document.AutoSavedFiles.insert(path);
    }
    if (configured) {
        document.Filename = NextFileName(stored);
        document.UpdateAllViews();
    }
    return written;
}

bool ExportPicture(CVistrelDoc& document, const std::string& path, ExportFormat format) {
    if (!document.HasImage()) return false;
    WaitCursorScope wait(document.Ports().waitCursor);
    PictureWriteResult result = WritePicture(path, *document.ProcessedImage(), format, document.JPG);
    ShowWriteFailure(document, path, result);
    return result.written;
}

bool ImportImage(CVistrelDoc& document, SenderWindow owner, const std::string& path, GifReader& gifReader) {
    PictureReadResult read;
    {
        WaitCursorScope wait(document.Ports().waitCursor);
        read = ReadPicture(path, gifReader);
    }
    if (!read.image) {
        Show(document, {FileErrorText(path, read.message, ReadOpenError(path))});
        return false;
    }
    {
        CVistrelDoc::UpdateBatch once(document);
        if (document.ReplaceRawImage(*read.image)) document.Process(owner);
        document.UpdateAllViews();
    }
    // Said once the picture is on screen, so the user sees what the damage left.
    if (!read.warning.empty()) Show(document, {path + "\n" + read.warning});
    return true;
}

void PasteImage(CVistrelDoc& document, SenderWindow owner, const RgbImage* picture) {
    CVistrelDoc::UpdateBatch once(document);
    if (picture && !picture->empty() && document.ReplaceRawImage(*picture)) document.Process(owner);
    document.UpdateAllViews();
}
