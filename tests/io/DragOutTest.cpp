/*
 * Checks the drag-out helpers: a name joins the folder, ddimage, the counter and an extension
 * picked by the drag type, and the status line gives the size in kB to four significant digits.
 */
#include "io/DragOut.h"

#include <gtest/gtest.h>

TEST(DragOut, NamesFollowTheCounterAndTheDragType) {
    EXPECT_EQ(DragOutFileName("/p", 0, 0), "/p/ddimage0.jpg");
    EXPECT_EQ(DragOutFileName("/p", 7, 1), "/p/ddimage7.bmp");
    EXPECT_EQ(DragOutFileName("/p", 12, 2), "/p/ddimage12.png");
    EXPECT_EQ(DragOutFileName("/p", 3, 3), "/p/ddimage3.gif");
    // Drag types outside 0 to 3, above or below, fall back to .jpg.
    EXPECT_EQ(DragOutFileName("/p", 0, 9), "/p/ddimage0.jpg");
    EXPECT_EQ(DragOutFileName("/p", 0, -1), "/p/ddimage0.jpg");
}

TEST(DragOut, StatusTextShowsTheSizeWithFourSignificantDigits) {
    EXPECT_EQ(DragOutStatusText(0, ".jpg", 12345), "(ddimage0.jpg) 大小: 12.06 kB");
    // 20000000 bytes is 19531.25 kB, which needs exponent form to keep four digits.
    EXPECT_EQ(DragOutStatusText(0, ".jpg", 20000000), "(ddimage0.jpg) 大小: 1.953E+04 kB");
    EXPECT_EQ(DragOutStatusText(4, ".png", 1024), "(ddimage4.png) 大小: 1 kB");
    EXPECT_EQ(DragOutStatusText(1, ".gif", 0), "(ddimage1.gif) 大小: 0 kB");
}
