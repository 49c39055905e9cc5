/*
 * Produces a GIF code stream without keeping an LZW table. After a clear, a run of one index is
 * sent as codes for runs of 1, 2, 3 and so on pixels. Because the decoder adds each previous
 * string plus one pixel, code 256 + L comes to mean L equal pixels. For each run, RunLengthCoder
 * uses Cost to choose between plain pixel codes, a clear with a fresh build, and repeats of the
 * longest known run. Its codes go LSB first through BitPacker into SubBlockWriter's blocks of at
 * most 255 bytes.
 */
#include "codec/GifCodeStream.h"

#include <cmath>

namespace {

constexpr uint32_t kClearCode = 256;
constexpr uint32_t kEndCode = 257;
// Caps codes sent between clears: at 3837 codes the decoder's next free entry is 4094, so the
// table never needs the unavailable 4096th slot.
constexpr int64_t kCodeLimit = 4096 - 259;

// Bytes into sub-blocks of at most 255. The length byte is placed with the first byte of a
// block, so a stream that ends on a full block leaves no empty block behind.
class SubBlockWriter {
public:
    explicit SubBlockWriter(std::vector<uint8_t>& out) : out_(out) {}

    void Put(uint8_t byte) {
        if (held_ == 0) {
            lengthAt_ = out_.size();
            out_.push_back(0);
        }
        out_.push_back(byte);
        out_[lengthAt_] = uint8_t(++held_);
        // When a block holds 255 bytes, the next Put opens a new one, so an exact fill leaves no
        // empty block.
        if (held_ == 255) held_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    size_t lengthAt_ = 0;
    int held_ = 0;
};

// Codes packed least significant bit first.
class BitPacker {
public:
    explicit BitPacker(SubBlockWriter& blocks) : blocks_(blocks) {}

    void Put(uint32_t code, int width) {
        // held_ is below 8 on entry and a width is at most 12, so at most 19 bits are held.
        bits_ |= code << held_;
        held_ += width;
        while (held_ >= 8) {
            blocks_.Put(uint8_t(bits_));
            bits_ >>= 8;
            held_ -= 8;
        }
    }
    // A partial byte is completed with zeros; when no bits are held nothing is added.
    void Finish() {
        if (held_ > 0) blocks_.Put(uint8_t(bits_));
        bits_ = 0;
        held_ = 0;
    }

private:
    SubBlockWriter& blocks_;
    uint32_t bits_ = 0;
    int held_ = 0;
};

// Codes needed to send n pixels as runs of growing length (1, 2, 3, ...) after a clear.
int64_t Cost(int64_t pixels) {
    // A full table is runs 1 to 3837: 7,363,203 pixels for 3837 codes.
    constexpr int64_t kFullTable = kCodeLimit * (kCodeLimit + 1) / 2;
    int64_t codes = pixels / kFullTable * kCodeLimit;
    const int64_t rest = pixels % kFullTable;
    if (rest > 0) {
        // The square root only guesses; the loops settle on the fewest runs whose sum 1 + 2 + ...
        // reaches rest. For example, rest 10 needs 4 runs and rest 11 needs 5.
        int64_t runs = int64_t(std::sqrt(double(rest) * 2));
        while (runs > 0 && (runs - 1) * runs / 2 >= rest) --runs;
        while (runs * (runs + 1) / 2 < rest) ++runs;
        codes += runs;
    }
    return codes;
}

class RunLengthCoder {
public:
    explicit RunLengthCoder(BitPacker& bits) : bits_(bits) {}

    void Encode(const uint8_t* indices, uint64_t count) {
        Reset();
        Emit(kClearCode);
        uint64_t start = 0;
        while (start < count) {
            uint64_t end = start + 1;
            while (end < count && indices[end] == indices[start]) ++end;
            FlushRun(indices[start], int64_t(end - start));
            start = end;
        }
        Emit(kEndCode);
        bits_.Finish();
    }

private:
    void Reset() {
        codeWidth_ = 9;
        bumpPoint_ = 255;
        // Plain clears at 254 codes, one before the first widening at 255, so plain coding stays
        // at 9 bits.
        clearPoint_ = 254;
        codesSinceClear_ = 0;
        tableRunLength_ = 0;
        justCleared_ = true;
    }
    void Emit(uint32_t code) { bits_.Put(code, codeWidth_); }
    void Clear() {
        Emit(kClearCode);
        Reset();
    }

    void Plain(uint32_t code) {
        justCleared_ = false;
        Emit(code);
        ++codesSinceClear_;
        // After 255 codes since a clear, the decoder's next free entry is 512, so codes widen to
        // 10 bits. Adding 2^(width-1) moves the next widening to 767, then 1791.
        if (codesSinceClear_ >= bumpPoint_) {
            ++codeWidth_;
            bumpPoint_ += int64_t(1) << (codeWidth_ - 1);
        }
        if (codesSinceClear_ >= clearPoint_) Clear();
    }

    void EndOfRun() {
        clearPoint_ = 254;
        // Leaving run coding restores the 254 limit and clears at once if it is already passed,
        // returning to 9-bit codes.
        if (codesSinceClear_ >= 254) Clear();
    }

    static uint32_t RunCode(int64_t pixels) { return uint32_t(256 + pixels); }

    void FlushRun(uint8_t pixel, int64_t pixels) {
        if (pixels == 1) {
            Plain(pixel);
        } else if (justCleared_) {
            FromClear(pixel, pixels);
        } else if (tableRunLength_ < 2 || tablePixel_ != pixel) {
            // A run of 10 costs a clear plus 4 codes, fewer than 10 plain codes. A run of 3 costs
            // 1 + 2, no fewer than 3, so it stays plain.
            if (1 + Cost(pixels) < pixels) {
                Clear();
                FromClear(pixel, pixels);
            } else {
                for (int64_t i = 0; i < pixels; ++i) Plain(pixel);
            }
        } else {
            WithTable(pixel, pixels);
        }
    }

    // Sends runs of 1, 2, 3, ... pixels, each teaching the decoder the next longer run.
    void FromClear(uint8_t pixel, int64_t pixels) {
        clearPoint_ = kCodeLimit;
        tablePixel_ = pixel;
        int64_t length = 1;
        while (pixels > 0) {
            if (length == 1) {
                tableRunLength_ = 1;
                Plain(pixel);
                pixels -= 1;
            } else if (pixels >= length) {
                tableRunLength_ = length;
                Plain(RunCode(length));
                pixels -= length;
            } else if (pixels == 1) {
                // The decoder still adds the previous run plus one pixel, so the known run grows
                // by one. For example, 5 pixels give codes p, 258, 258, leaving a known run of 3.
                ++tableRunLength_;
                Plain(pixel);
                pixels = 0;
            } else {
                ++tableRunLength_;
                Plain(RunCode(pixels));
                pixels = 0;
            }
            // Plain may have cleared at the code limit, in which case building restarts with a run
            // of 1.
            length = codesSinceClear_ == 0 ? 1 : length + 1;
        }
        EndOfRun();
    }

    // Repeats the longest run the decoder already knows for this pixel.
    void WithTable(uint8_t pixel, int64_t pixels) {
        const int64_t known = tableRunLength_;
        int64_t repeats = pixels / known;
        int64_t rest = pixels % known;
        int64_t extra = rest > 0 ? 1 : 0;
        // When the repeats would pass the code limit, only what fits is repeated, and the
        // remainder is costed as a clear plus a fresh build.
        if (codesSinceClear_ + repeats + extra > kCodeLimit) {
            repeats = kCodeLimit - codesSinceClear_;
            rest = pixels - repeats * known;
            extra = 1 + Cost(rest);
        }
        if (1 + Cost(pixels) < repeats + extra) {
            Clear();
            FromClear(pixel, pixels);
            return;
        }
        clearPoint_ = kCodeLimit;
        for (int64_t i = 0; i < repeats; ++i) Plain(RunCode(known));
        if (rest > 0) {
            // A clear here means the last repeat hit the code limit.
            if (justCleared_) FromClear(pixel, rest);
            else if (rest == 1) Plain(pixel);
            else Plain(RunCode(rest));
        }
        EndOfRun();
    }

    BitPacker& bits_;
    int codeWidth_ = 9;
    int64_t bumpPoint_ = 255;
    int64_t clearPoint_ = 254;
    int64_t codesSinceClear_ = 0;
    int64_t tableRunLength_ = 0;
    uint8_t tablePixel_ = 0;
    bool justCleared_ = true;
};

}  // namespace

void AppendGifImageData(const uint8_t* indices, uint64_t count, std::vector<uint8_t>& out) {
    SubBlockWriter blocks(out);
    BitPacker bits(blocks);
    RunLengthCoder(bits).Encode(indices, count);
    // A zero-length block ends the image data.
    out.push_back(0);
}
