#pragma once
// The length-prefixed names of the preset files: one length byte below 255; else 0xFF and a
// 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length. The text is GBK; the
// marker 0xFF 0xFFFE introduces a UTF-16 name with a fresh prefix counting 16-bit units.

#include "codec/FileIo.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads one name as UTF-8; false when the file ends inside it.
bool ReadLibraryString(ByteCursor& cursor, std::string& utf8);

// Appends one name: GBK in the shortest prefix form, or the UTF-16 form when GBK cannot hold it.
void AppendLibraryString(std::vector<uint8_t>& out, const std::string& utf8);
