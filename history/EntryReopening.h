#pragma once
// A kept capture brought back: into the document for editing again, or as its finished picture.
// Neither is a capture: nothing goes to the clipboard, nothing is auto-saved, the auto-save name
// does not move on.

#include "document/CVistrelDoc.h"
#include "history/CaptureHistory.h"

#include <optional>

// The entry's raw picture and marks become the document's, its picture options (TakePictureOptions)
// replace the document's, and the picture is processed; the document's history port is told.
void ReopenEntry(CVistrelDoc& document, OpenedEntry entry);

// The entry's picture as ReopenEntry would show it over the document's other options, made on a
// document of its own that reports through the document's message sink; nothing when it could
// not be made.
std::optional<RgbImage> FinishedPicture(OpenedEntry entry, const CVistrelDoc& document);
