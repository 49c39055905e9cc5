/*
 * Forwards the annotator's two painting calls to the free drawing functions with a null sender,
 * passing the held text rasteriser to the caption.
 */
#include "document/DocumentAnnotator.h"

#include "document/CVistrelDoc.h"
#include "document/CaptionDrawing.h"
#include "document/StampDrawing.h"

void DocumentAnnotator::DrawStamp(CVistrelDoc& document, const StampPlacement& placement) {
    ::DrawStamp(document, nullptr, placement.path, placement.x, placement.y);
}

void DocumentAnnotator::DrawCaption(CVistrelDoc& document) {
    ::DrawCaption(document, rasteriser_, nullptr);
}
