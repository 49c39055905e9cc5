#pragma once
// The LZW decoder of GIF image data. It reads codes from the data sub-blocks and hands
// out colour indices one at a time. Every code is checked against the table before it
// is used, so a crafted stream can only end the data early, never reach outside a table.

#include "codec/FileIo.h"

#include <array>
#include <cstdint>

// Skips data sub-blocks up to the zero-length terminator. A sub-block that runs past the
// end of the file moves the cursor to the end, so what follows reads as end of file.
void SkipSubBlocks(ByteCursor& cursor);

class GifLzwDecoder {
public:
    static constexpr int kEndOfData = -1;

    // Starts on the data sub-blocks at the cursor, which must outlive the decoding.
    // False for a minimum code size outside 1..8: larger literals would index past the
    // 256-entry colour tables, and 0 leaves no room for a literal.
    bool Start(ByteCursor& cursor, int minimumCodeSize);

    // The next colour index (0..255), or kEndOfData from the end code, a zero-length
    // sub-block, the end of the file, or a code the table cannot hold on.
    int Next();

private:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxCodeWidth = 12;

    void ResetTable();
    int ReadCode();
    int EndData();
    void WidenWhenFull();
    bool Push(uint8_t byte);

    ByteCursor* cursor_ = nullptr;
    size_t blockLeft_ = 0;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
    bool ended_ = true;

    int minimumCodeSize_ = 0;
    int clearCode_ = 0;
    int endCode_ = 0;
    int firstFree_ = 0;
    int nextFree_ = 0;
    int codeWidth_ = 0;
    int previous_ = -1;  // no previous string right after a clear
    uint8_t firstByte_ = 0;

    std::array<uint16_t, kMaxCodes> prefix_{};
    std::array<uint8_t, kMaxCodes> suffix_{};
    std::array<uint8_t, kMaxCodes> stack_{};  // one string, last byte at the bottom
    int stackSize_ = 0;
};
