/*
 * Checks the preview offsets: each axis gets half the spare room, but never under 2. Sizes 32 and
 * 1 give 37 and 52, and 101 or more give 2.
 */
#include "annotate/StampPreview.h"

#include <gtest/gtest.h>

TEST(StampPreview, SmallPreviewsAreCentredInTheItemLargeOnesStartAtItsCorner) {
    const struct {
        int32_t width, height, x, y;
    } cases[] = {{32, 32, 37, 37}, {101, 1, 2, 52}, {102, 102, 2, 2}, {500, 20, 2, 43}};
    for (const auto& c : cases) {
        const PreviewOffset offset = StampPreviewOffset(c.width, c.height);
        EXPECT_EQ(offset.x, c.x) << c.width;
        EXPECT_EQ(offset.y, c.y) << c.height;
    }
}
