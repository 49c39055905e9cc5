/*
 * Loads a stamp's mask and picture files and blends the stamp into the document's processed
 * picture. Each failure stops the draw and is reported through the document's message sink. A
 * failure caused by lack of memory is told apart from a missing file by the image kit's last
 * error.
 */
#include "document/StampDrawing.h"

#include "annotate/StampBlend.h"
#include "annotate/StampFiles.h"
#include "codec/ImgKit.h"
#include "document/CVistrelDoc.h"

#include <optional>

namespace {

void Report(const CVistrelDoc& document, const std::string& text) {
    // Without a sink, the text is dropped.
    if (MessageSink* sink = document.Ports().messages) sink->ShowMessage(text);
}

// A stamp file that failed for want of memory gets the out-of-memory report, not "not found".
bool ReportedOutOfMemory(const CVistrelDoc& document) {
    // Each call comes directly after a failed load, before any other image call.
    if (ImgGetLastError() != kImgNoMemory) return false;
    Report(document, Translated(kOutOfMemoryText));
    return true;
}

}  // namespace

void DrawStamp(CVistrelDoc& document, SenderWindow sender, const std::string& entryPath, int32_t x, int32_t y) {
    RgbImage* picture = document.ProcessedImage();
    if (!picture) return;
    const StampFileNames names = StampFilesFor(entryPath);

    const std::optional<RgbImage> mask = ImgLoadBmp(names.mask);
    if (!mask) {
        if (!ReportedOutOfMemory(document)) Report(document, Translated(kMissingMaskText) + names.mask);
        return;
    }
    std::optional<RgbImage> stamp = ImgLoadBmp(names.picture);
    if (!stamp) {
        // An out-of-memory failure on the picture ends here without trying the fallback file.
        if (ReportedOutOfMemory(document)) return;
        stamp = ImgLoadBmp(names.fallback);
        if (!stamp) {
            if (!ReportedOutOfMemory(document)) Report(document, Translated(kMissingPictureText) + names.picture);
            return;
        }
    }
    // A mask and picture of different sizes are reported and nothing is drawn.
    if (mask->width != stamp->width || mask->height != stamp->height) {
        Report(document, Translated(kMismatchedStampText) + names.mask + "\n" + names.picture);
        return;
    }
    BlendStamp(*picture, *stamp, *mask, x, y);
    // Only a stamp that was actually blended reaches the clipboard.
    if (document.Clipboard && sender) document.CopyToClipboard(sender);
}
