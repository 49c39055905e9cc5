#include "io/GifLzwDecoder.h"

void SkipSubBlocks(ByteCursor& cursor) {
    uint8_t length;
    while (cursor.u8(length) && length != 0) {
        if (!cursor.skip(length)) {
            cursor.seek(cursor.size());
            return;
        }
    }
}

bool GifLzwDecoder::Start(ByteCursor& cursor, int minimumCodeSize) {
    if (minimumCodeSize < 1 || minimumCodeSize > 8) return false;
    cursor_ = &cursor;
    blockLeft_ = 0;
    bits_ = 0;
    bitCount_ = 0;
    ended_ = false;
    minimumCodeSize_ = minimumCodeSize;
    clearCode_ = 1 << minimumCodeSize;
    endCode_ = clearCode_ + 1;
    firstFree_ = clearCode_ + 2;
    ResetTable();
    return true;
}

void GifLzwDecoder::ResetTable() {
    nextFree_ = firstFree_;
    codeWidth_ = minimumCodeSize_ + 1;
    previous_ = -1;
    stackSize_ = 0;
}

int GifLzwDecoder::ReadCode() {
    while (bitCount_ < codeWidth_) {
        if (blockLeft_ == 0) {
            uint8_t length;
            if (!cursor_->u8(length) || length == 0) return kEndOfData;
            blockLeft_ = length;
        }
        uint8_t byte;
        if (!cursor_->u8(byte)) return kEndOfData;
        --blockLeft_;
        bits_ |= uint32_t(byte) << bitCount_;
        bitCount_ += 8;
    }
    int code = int(bits_ & ((1u << codeWidth_) - 1));
    bits_ >>= codeWidth_;
    bitCount_ -= codeWidth_;
    return code;
}

int GifLzwDecoder::EndData() {
    ended_ = true;
    stackSize_ = 0;
    return kEndOfData;
}

bool GifLzwDecoder::Push(uint8_t byte) {
    if (stackSize_ == kMaxCodes) return false;
    stack_[size_t(stackSize_++)] = byte;
    return true;
}

// Checked after every data code, the first after a clear included: with a minimum code
// size of 1 the first free code (4) already fills the 2-bit codes, so the encoder widens
// right after its first code. For larger sizes the check only fires as entries are added.
void GifLzwDecoder::WidenWhenFull() {
    if (nextFree_ >= (1 << codeWidth_) && codeWidth_ < kMaxCodeWidth) ++codeWidth_;
}

int GifLzwDecoder::Next() {
    if (stackSize_ > 0) return stack_[size_t(--stackSize_)];
    if (ended_) return kEndOfData;
    for (;;) {
        int code = ReadCode();
        if (code == kEndOfData) return EndData();
        if (code == clearCode_) {
            ResetTable();
            continue;
        }
        if (code == endCode_) {
            if (cursor_->skip(blockLeft_)) SkipSubBlocks(*cursor_);
            else cursor_->seek(cursor_->size());
            return EndData();
        }
        if (previous_ < 0) {
            // With no previous string only a literal has a meaning.
            if (code >= clearCode_) return EndData();
            previous_ = code;
            firstByte_ = uint8_t(code);
            WidenWhenFull();
            return code;
        }
        if (code > nextFree_) return EndData();

        const int incoming = code;
        if (code == nextFree_) {
            // The string being defined right now: the previous one plus its own first byte.
            Push(firstByte_);
            code = previous_;
        }
        // Every entry's prefix is smaller than the entry, so this walk ends; the bounded
        // stack stops it regardless.
        while (code >= firstFree_) {
            if (!Push(suffix_[size_t(code)])) return EndData();
            code = prefix_[size_t(code)];
        }
        firstByte_ = uint8_t(code);
        if (!Push(firstByte_)) return EndData();

        // A full table takes no more entries and keeps 12-bit codes until a clear comes.
        if (nextFree_ < kMaxCodes) {
            prefix_[size_t(nextFree_)] = uint16_t(previous_);
            suffix_[size_t(nextFree_)] = firstByte_;
            ++nextFree_;
        }
        WidenWhenFull();
        previous_ = incoming;
        return stack_[size_t(--stackSize_)];
    }
}
