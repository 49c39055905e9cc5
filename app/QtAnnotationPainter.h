#pragma once
// The document's annotation painter with Qt's text engine for the caption: what the program
// hands the document as its painter port.

#include "document/DocumentAnnotator.h"
#include "platform/QtTextRasteriser.h"

class QtAnnotationPainter : public AnnotationPainter {
public:
    void DrawStamp(CVistrelDoc& document, const StampPlacement& placement) override {
        annotator_.DrawStamp(document, placement);
    }
    void DrawCaption(CVistrelDoc& document) override { annotator_.DrawCaption(document); }

private:
    QtTextRasteriser engine_;
    DocumentAnnotator annotator_{engine_};
};
