#pragma once
// The caption's text engine and the mark painter, loaded on demand from their module (ToolModule.h).

#include "annotate/TextRasteriser.h"
#include "markup/MarkupDrawing.h"

#include <memory>
#include <string>

// The engine, or null with the reason in `error`. Load it on the main thread, before any
// worker uses it (it may create Qt's application object). The module stays loaded to the end.
std::unique_ptr<TextRasteriser> LoadTextEngine(std::string& error);

// The mark painter, or null with the reason in `error`; loaded as the text engine is.
std::unique_ptr<MarkPainter> LoadMarkPainter(std::string& error);
