#pragma once
// The document's file operations that need no dialog: auto-save under the configured (or a
// given) name, writing an export, importing a picture file and pasting a picture. The dialogs
// that choose names and formats are the Qt layer's; messages go through the document's sink.

#include "document/CVistrelDoc.h"
#include "document/PendingSave.h"
#include "io/PictureWriter.h"

#include <optional>
#include <string>

class GifReader;

// Empty name: write under Filename (a name without a folder inside the pictures folder, which is
// made when missing) and move Filename on (also when nothing was written; not when there is no
// picture or the colour reduction failed). A file already there that auto-save did not write in
// this run is never written over: the first free name counting on from Filename is taken
// instead, and Filename moves on from that one. Any other name: written as it is, Filename
// stays. The format follows the name's last three characters ("jpg", "png", "bmp", "gif"; any
// other ending writes nothing and says nothing). The file written, if any; a failure names the
// file and the system's reason. Written at once, after any write of the same file still queued.
std::optional<std::string> AutoSave(CVistrelDoc& document, const std::string& name);

// Auto-save under Filename as above, with the file written by the document's write queue where it
// has one: the name, the colour reduction and the move of Filename happen now, the write's
// failure is told and the save ends once the queue has written the file.
PendingSave AutoSaveInTurn(CVistrelDoc& document);

// Any picture written as AutoSave writes under a given name (the format from its ending, the
// document's JPEG quality), after any queued write of the same file.
std::optional<std::string> SavePictureAs(CVistrelDoc& document, const RgbImage& picture, const std::string& path);

// Writes the processed picture as the chosen export entry, after any queued write of the same
// file; nothing without a picture.
bool ExportPicture(CVistrelDoc& document, const std::string& path, ExportFormat format);

// Reads the file by its ending and makes it the new raw capture, then processes it with the
// owner as sender and tells the views. An unreadable file shows its message with the file and
// the system's reason, and changes nothing; a damaged one that still gave a picture is kept, and
// the warning names the file.
bool ImportImage(CVistrelDoc& document, SenderWindow owner, const std::string& path, GifReader& gifReader);

// A picture taken from the clipboard becomes the new raw capture and is processed; the views are
// told in every case.
void PasteImage(CVistrelDoc& document, SenderWindow owner, const RgbImage* picture);
