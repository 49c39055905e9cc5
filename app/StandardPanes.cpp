/*
 * Builds the real panes. Each widget is also its own command handler, and the settings form's
 * width comes with them.
 */
#include "app/StandardPanes.h"

#include "app/CSetingsView.h"
#include "app/CVistrelView.h"

FramePanes CreateStandardPanes(CVistrelDoc& document, QWidget* parent) {
    auto* settings = new CSetingsView(document, parent);
    auto* image = new CVistrelView(document, parent);
    return {{settings, settings}, {image, image}, settings->MeasureFormWidth()};
}
