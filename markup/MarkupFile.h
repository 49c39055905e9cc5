#pragma once
// The markup file: JSON, {"version": 1, "items": [...]}, one object per mark with its "type"
// ("rectangle", "ellipse", "line", "arrow", "pen", "highlight", "text", "step", "redact",
// "pixelate") and that type's fields. The reader is strict: anything it does not understand or
// that lies outside the limits below refuses the whole file, with a message naming the file,
// the item and the field.

#include "markup/MarkupItems.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kMarkupVersion = 1;
inline constexpr size_t kMarkupFileLimit = size_t(4) << 20;  // bytes
inline constexpr size_t kMarkupItemLimit = 100000;
inline constexpr size_t kMarkupPointLimit = 100000;                  // of one pen
inline constexpr int32_t kMarkupCoordinateLimit = int32_t(1) << 20;  // each coordinate within ±
inline constexpr int32_t kMarkupLineLimit = 200;
inline constexpr int32_t kMarkupTextSizeLimit = 1000;
inline constexpr int32_t kMarkupBlockLimit = 1000;
inline constexpr size_t kMarkupTextLimit = 100000;  // bytes of one text
inline constexpr size_t kMarkupFontNameLimit = 256;
inline constexpr int32_t kMarkupStepNumberLimit = 999999;
// A step's disc when the file gives no "size".
inline constexpr int32_t kDefaultStepSize = 32;

struct MarkupReadResult {
    std::optional<Markup> markup;
    std::string message;  // what is wrong, starting with the file's name, when there is no markup
};

// Reads the markup from `bytes`, naming the file `name` in the message.
MarkupReadResult ParseMarkup(std::string_view bytes, const std::string& name);

// Reads the file at `path`.
MarkupReadResult ReadMarkupFile(const std::string& path);

// The markup as the file's text, every field written out; ParseMarkup reads it back equal.
std::string MarkupText(const Markup& markup);

// Writes the markup's text to `path`, whole or not at all. Empty on success, otherwise a message
// naming the file and the reason.
std::string WriteMarkupFile(const std::string& path, const Markup& markup);
