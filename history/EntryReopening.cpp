/*
 * Brings a stored entry back, either into the live document or into a throwaway document that only
 * renders its finished picture. Both paths take the entry's picture options first, then its raw
 * picture and marks, then process.
 */
#include "history/EntryReopening.h"

#include "history/OptionsText.h"
#include "settings/MemoryProfileStore.h"

void ReopenEntry(CVistrelDoc& document, OpenedEntry entry) {
    CVistrelDoc::UpdateBatch once(document);
    TakePictureOptions(entry.options, document);
    document.ReopenCapture(std::move(entry.raw), std::move(entry.marks));
    // No sender: the result stays off the clipboard.
    document.Process(nullptr);
    // The port is told after processing, so a recorder reading the document sees the reopened
    // picture and options.
    if (HistoryPort* history = document.Ports().history) history->EntryReopened(document, entry.entry.id);
}

std::optional<RgbImage> FinishedPicture(OpenedEntry entry, const CVistrelDoc& document) {
    // The drawing ports only: no clipboard, no reports, no history, no queue.
    DocumentPorts ports;
    ports.messages = document.Ports().messages;
    ports.painter = document.Ports().painter;
    ports.markPainter = document.Ports().markPainter;
    CVistrelDoc finished(MemoryProfileStore(), document.PicturesFolder(), ports);
    // Copying the document's options first gives every option outside the entry's picture options
    // the document's value. TakePictureOptions then overrides the rest.
    static_cast<DocumentOptions&>(finished) = document;
    TakePictureOptions(entry.options, finished);
    finished.ReopenCapture(std::move(entry.raw), std::move(entry.marks));
    finished.ProcessOnce();
    if (!finished.HasImage()) return std::nullopt;
    // The picture is moved out of the temporary document before it is destroyed on return.
    return std::move(*finished.ProcessedImage());
}
