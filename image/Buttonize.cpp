#include "image/ShapeEffects.h"

#include "image/EmbossRows.h"
#include "image/SharedRowMask.h"

void ApplyButtonize(RgbImage& image) {
    if (image.width == 0 || image.height == 0) return;
    // An all-black mask: every row the same before the blur, and all but the edge rows after it.
    SharedRowMask mask(image.width);
    mask.AppendRows(mask.AddDistinctRow(0), image.height);
    const SharedRowMask blurred = BlurSharedRows(mask, 1.6);
    EmbossRows(image, blurred.rows(), 45, 30, 255, 75);
}
