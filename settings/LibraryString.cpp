/*
 * Reads and writes the preset files' names. ReadLength decodes the prefix and spots the UTF-16
 * marker, ReadBytes takes the counted bytes, and the public pair convert between those bytes and
 * UTF-8. AppendLibraryString tries GBK first and falls back to UTF-16 only when GBK cannot hold
 * the name.
 */
#include "settings/LibraryString.h"

#include "settings/AnsiText.h"

namespace {
constexpr uint16_t kUtf16Marker = 0xFFFE;

// The length after the first prefix byte; `marker` is set when the UTF-16 form follows.
bool ReadLength(ByteCursor& cursor, uint64_t& length, bool& marker) {
    marker = false;
    uint8_t first;
    if (!cursor.u8(first)) return false;
    // A first byte below 0xFF is the whole length, so 0x41 is simply 65 bytes; 0xFF means a longer
    // form follows.
    if (first < 0xFF) {
        length = first;
        return true;
    }
    uint16_t middle;
    if (!cursor.le16(middle)) return false;
    // 0xFFFE in the 16-bit slot is never a length, because AppendLength sends 0xFFFE and above to
    // the 32-bit form. So the bytes FF FE FF announce a UTF-16 name.
    if (middle == kUtf16Marker) {
        marker = true;
        return true;
    }
    if (middle < 0xFFFF) {
        length = middle;
        return true;
    }
    uint32_t full;
    if (!cursor.le32(full)) return false;
    length = full;
    return true;
}

void AppendLength(std::vector<uint8_t>& out, uint64_t length) {
    if (length < 0xFF) {
        out.push_back(uint8_t(length));
    } else if (length < 0xFFFE) {
        out.insert(out.end(), {0xFF, uint8_t(length), uint8_t(length >> 8)});
    } else {
        out.insert(out.end(), {0xFF, 0xFF, 0xFF, uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16),
                               uint8_t(length >> 24)});
    }
}

bool ReadBytes(ByteCursor& cursor, uint64_t count, std::string& bytes) {
    // Checked before copying, so a damaged 32-bit length fails instead of reading past the buffer.
    if (count > cursor.remaining()) return false;
    bytes.assign(reinterpret_cast<const char*>(cursor.here()), size_t(count));
    return cursor.skip(count);
}
}  // namespace

bool ReadLibraryString(ByteCursor& cursor, std::string& utf8) {
    uint64_t length = 0;
    bool utf16 = false;
    if (!ReadLength(cursor, length, utf16)) return false;
    std::string bytes;
    if (!utf16) {
        if (!ReadBytes(cursor, length, bytes)) return false;
        utf8 = GbkToUtf8(bytes);
        return true;
    }
    bool nestedMarker = false;
    // The UTF-16 form's count is in 16-bit units, hence the doubling below; a second marker inside
    // it is rejected.
    if (!ReadLength(cursor, length, nestedMarker) || nestedMarker) return false;
    if (!ReadBytes(cursor, length * 2, bytes)) return false;
    utf8 = Utf16LeToUtf8(bytes);
    return true;
}

void AppendLibraryString(std::vector<uint8_t>& out, const std::string& utf8) {
    if (std::optional<std::string> gbk = Utf8ToGbk(utf8)) {
        AppendLength(out, gbk->size());
        out.insert(out.end(), gbk->begin(), gbk->end());
        return;
    }
    std::string utf16 = Utf8ToUtf16Le(utf8);
    out.insert(out.end(), {0xFF, uint8_t(kUtf16Marker), uint8_t(kUtf16Marker >> 8)});
    AppendLength(out, utf16.size() / 2);
    out.insert(out.end(), utf16.begin(), utf16.end());
}
