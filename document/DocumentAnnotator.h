#pragma once
// The document's annotation painter: stamps from their files and the caption through a text
// engine, redrawn by every processing run with no sender.

#include "annotate/TextRasteriser.h"
#include "document/DocumentPorts.h"

class DocumentAnnotator : public AnnotationPainter {
public:
    explicit DocumentAnnotator(TextRasteriser& rasteriser) : rasteriser_(rasteriser) {}
    void DrawStamp(CVistrelDoc& document, const StampPlacement& placement) override;
    void DrawCaption(CVistrelDoc& document) override;

private:
    TextRasteriser& rasteriser_;
};
