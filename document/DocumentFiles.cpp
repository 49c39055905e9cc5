#include "document/DocumentFiles.h"

#include "document/PictureWriteQueue.h"
#include "io/FileErrorText.h"
#include "io/FileNaming.h"
#include "io/PictureReader.h"
#include "settings/PicturesFolder.h"

#include <filesystem>
#include <system_error>
#include <utility>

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

namespace {
struct SaveTarget {
    std::string path;
    PreparedPicture picture;
};

// Everything of an auto-save under Filename but the write itself: the name, the folder, the colour
// reduction, the file's place among this run's and the move of Filename. Nothing when no file is
// to be written.
std::optional<SaveTarget> PrepareAutoSave(CVistrelDoc& document) {
    // The stored form stays as the user gave it: a bare name moves on as a bare name.
    std::string stored = document.Filename;
    if (!document.HasImage()) return std::nullopt;
    std::optional<SaveTarget> target;
    if (std::optional<ExportFormat> format = AutoSaveFormatFor(stored)) {
        stored = FirstFreeName(stored, [&](const std::string& candidate) {
            return HeldByOthers(document, AutoSavePathOf(candidate, document.PicturesFolder()));
        });
        const std::string path = AutoSavePathOf(stored, document.PicturesFolder());
        MakePicturesFolderFor(stored, path);
        std::variant<PreparedPicture, PictureWriteResult> prepared =
            PreparePicture(*document.ProcessedImage(), *format, document.JPG);
        if (const auto* failed = std::get_if<PictureWriteResult>(&prepared)) {
            ShowWriteFailure(document, path, *failed);
            return std::nullopt;
        }
        document.AutoSavedFiles.insert(path);
        target = SaveTarget{path, std::move(std::get<PreparedPicture>(prepared))};
    }
    document.Filename = NextFileName(stored);
    document.UpdateAllViews();
    return target;
}

std::optional<std::string> WrittenFile(const std::string& path, const PictureWriteResult& result) {
    return result.written ? std::optional<std::string>(path) : std::nullopt;
}

// Another write of the same file waits for the queue's: a file never has two writers.
void WaitForQueuedWrite(CVistrelDoc& document, const std::string& path) {
    if (PictureWriteQueue* queue = document.Ports().writeQueue) queue->WaitForFile(path);
}
}  // namespace

std::optional<std::string> AutoSave(CVistrelDoc& document, const std::string& name) {
    if (!name.empty())
        return document.HasImage() ? SavePictureAs(document, *document.ProcessedImage(), name) : std::nullopt;
    WaitCursorScope wait(document.Ports().waitCursor);
    const std::optional<SaveTarget> target = PrepareAutoSave(document);
    if (!target) return std::nullopt;
    WaitForQueuedWrite(document, target->path);
    const PictureWriteResult result = WritePreparedPicture(target->path, target->picture);
    ShowWriteFailure(document, target->path, result);
    return WrittenFile(target->path, result);
}

std::optional<std::string> SavePictureAs(CVistrelDoc& document, const RgbImage& picture, const std::string& path) {
    WaitCursorScope wait(document.Ports().waitCursor);
    const std::optional<ExportFormat> format = AutoSaveFormatFor(path);
    if (!format) return std::nullopt;
    std::variant<PreparedPicture, PictureWriteResult> prepared = PreparePicture(picture, *format, document.JPG);
    if (const auto* failed = std::get_if<PictureWriteResult>(&prepared)) {
        ShowWriteFailure(document, path, *failed);
        return std::nullopt;
    }
    WaitForQueuedWrite(document, path);
    const PictureWriteResult result = WritePreparedPicture(path, std::get<PreparedPicture>(prepared));
    ShowWriteFailure(document, path, result);
    return WrittenFile(path, result);
}

PendingSave AutoSaveInTurn(CVistrelDoc& document) {
    PictureWriteQueue* queue = document.Ports().writeQueue;
    if (!queue) return PendingSave::Ended(AutoSave(document, ""));
    std::optional<SaveTarget> target;
    {
        WaitCursorScope wait(document.Ports().waitCursor);
        target = PrepareAutoSave(document);
    }
    if (!target) return PendingSave::Ended(std::nullopt);
    PendingSave pending;
    queue->Write(target->path, std::move(target->picture),
                 [&document, pending, path = target->path](const PictureWriteResult& result) mutable {
                     ShowWriteFailure(document, path, result);
                     pending.End(WrittenFile(path, result));
                 });
    return pending;
}

bool ExportPicture(CVistrelDoc& document, const std::string& path, ExportFormat format) {
    if (!document.HasImage()) return false;
    WaitCursorScope wait(document.Ports().waitCursor);
    WaitForQueuedWrite(document, path);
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
