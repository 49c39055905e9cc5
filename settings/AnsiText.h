#pragma once
// Text kept as GBK bytes in the preset files (so the files stay compatible) and UTF-8 in memory.

#include <optional>
#include <string>

// GBK bytes to UTF-8; a byte sequence that is not GBK becomes U+FFFD, never an error.
std::string GbkToUtf8(const std::string& gbk);

// UTF-8 to GBK; nothing when some character has no GBK form (or the text is not UTF-8).
std::optional<std::string> Utf8ToGbk(const std::string& utf8);

// Little-endian UTF-16 to UTF-8 (unpaired surrogates become U+FFFD), and back.
std::string Utf16LeToUtf8(const std::string& utf16);
std::string Utf8ToUtf16Le(const std::string& utf8);
