#pragma once
// A mask whose equal rows share one buffer. The masks of buttonize and shadow are built from
// two or three distinct rows, and blurring keeps them so: an output row depends only on the
// input rows under its taps, so rows with the same taps share their result. The blur then
// costs a few dozen rows instead of the whole picture.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class SharedRowMask {
public:
    explicit SharedRowMask(int32_t width) : width_(width) {}
    // Rows point into storage_, so a copy would point into the original.
    SharedRowMask(const SharedRowMask&) = delete;
    SharedRowMask& operator=(const SharedRowMask&) = delete;
    SharedRowMask(SharedRowMask&&) = default;
    SharedRowMask& operator=(SharedRowMask&&) = default;

    int32_t width() const { return width_; }
    int32_t height() const { return int32_t(rows_.size()); }
    // Row y (width bytes); rows with the same address are equal.
    const uint8_t* row(int32_t y) const { return rows_[size_t(y)]; }
    const std::vector<const uint8_t*>& rows() const { return rows_; }

    // A new distinct row of width bytes, all set to value; fill it through the pointer before
    // appending it.
    uint8_t* AddDistinctRow(uint8_t value);
    // Appends count rows showing the given row.
    void AppendRows(const uint8_t* row, int32_t count);

private:
    int32_t width_;
    std::deque<std::vector<uint8_t>> storage_;
    std::vector<const uint8_t*> rows_;
};

// The mask blurred as GaussianBlur::Run would blur it laid out in full.
SharedRowMask BlurSharedRows(const SharedRowMask& mask, double sigma);
