/*
 * Forwards stamp and caption drawing to the global drawing functions with a null view, the caption
 * through the annotator's own rasteriser.
 */
#include "annotate/DocumentAnnotator.h"

#include "annotate/CaptionDrawing.h"
#include "annotate/StampDrawing.h"
#include "image/CVistrelDoc.h"

void DocumentAnnotator::DrawStamp(CVistrelDoc& document, const StampPlacement& placement) {
    ::DrawStamp(document, nullptr, placement.path, placement.x, placement.y);
}

void DocumentAnnotator::DrawCaption(CVistrelDoc& document) {
    ::DrawCaption(document, rasteriser_, nullptr);
}
