#include "document/DocumentFiles.h"

#include "io/FileNaming.h"
#include "io/PictureReader.h"

#include <filesystem>
#include <system_error>

namespace {
void Show(CVistrelDoc& document, const std::vector<std::string>& messages) {
    for (const std::string& text : messages) document.ShowMessage(text);
}

// A file that exists and that auto-save did not write in this run: an earlier run's capture or
// someone else's file, never to be written over.
bool HeldByOthers(const CVistrelDoc& document, const std::string& path) {
    std::error_code error;
    return !document.AutoSavedFiles.count(path) &&
           std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}
}  // namespace

bool AutoSave(CVistrelDoc& document, const std::string& name) {
    const bool configured = name.empty();
    std::string path = configured ? document.Filename : name;
    if (!document.HasImage()) return false;
    WaitCursorScope wait(document.Ports().waitCursor);
    bool written = false;
    if (std::optional<ExportFormat> format = AutoSaveFormatFor(path)) {
        if (configured)
            path = FirstFreeName(path, [&](const std::string& candidate) { return HeldByOthers(document, candidate); });
        PictureWriteResult result = WritePicture(path, *document.ProcessedImage(), *format, document.JPG);
        Show(document, result.messages);
        if (result.reductionFailed) return false;
        written = result.written;
        if (configured) document.AutoSavedFiles.insert(path);
    }
    if (configured) {
        document.Filename = NextFileName(path);
        document.UpdateAllViews();
    }
    return written;
}

bool ExportPicture(CVistrelDoc& document, const std::string& path, ExportFormat format) {
    if (!document.HasImage()) return false;
    WaitCursorScope wait(document.Ports().waitCursor);
    PictureWriteResult result = WritePicture(path, *document.ProcessedImage(), format, document.JPG);
    Show(document, result.messages);
    return result.written;
}

bool ImportImage(CVistrelDoc& document, SenderWindow owner, const std::string& path, GifReader& gifReader) {
    PictureReadResult read;
    {
        WaitCursorScope wait(document.Ports().waitCursor);
        read = ReadPicture(path, gifReader);
    }
    if (!read.image) {
        Show(document, {read.message});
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
