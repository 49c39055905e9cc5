/*
 * A stamp 40 pixels wide sits at x = 2 + (102 - 40) / 2 = 33; one 150 wide sits at x = 2.
 */
#include "annotate/StampPreview.h"

PreviewOffset StampPreviewOffset(int32_t width, int32_t height) {
    constexpr int32_t kPreviewSquare = 102;
    constexpr int32_t kInset = 2;
    const auto centred = [](int32_t size) { return size < kPreviewSquare ? (kPreviewSquare - size) / 2 : 0; };
    return {kInset + centred(width), kInset + centred(height)};
}
