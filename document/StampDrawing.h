#pragma once
// Drawing one stamp from its files onto the document's processed picture.

#include "codec/TextCatalogue.h"
#include "document/DocumentPorts.h"

#include <cstdint>
#include <string>

class CVistrelDoc;

inline constexpr const char* kMissingMaskText = GRABORA_TRANSLATE_NOOP("Grabora", "找不到遮罩文件:\n");
inline constexpr const char* kMissingPictureText = GRABORA_TRANSLATE_NOOP("Grabora", "找不到图像文件:\n");
inline constexpr const char* kMismatchedStampText =
    GRABORA_TRANSLATE_NOOP("Grabora", "遮罩文件 *.bmm 和图像文件 *.bmc 必须具有相同的宽度和高度\n");

// Reads the stamp entered as `entryPath` (its .bmm mask, its .bmc or .bmp picture) and blends
// it centred on (x, y). Unreadable or mismatched files are reported through the document's
// message sink and leave the picture as it was. With Clipboard on and a sender, the stamped
// picture goes to the clipboard. Nothing without a processed picture.
void DrawStamp(CVistrelDoc& document, SenderWindow sender, const std::string& entryPath, int32_t x, int32_t y);
