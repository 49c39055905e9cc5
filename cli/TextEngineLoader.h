#pragma once
// The caption's text engine, loaded on demand from its module: beside the executable in the
// build folder, or in the installed library folder relative to the executable's own. Only the
// executable's real location is used, never the working folder or the environment.

#include "annotate/TextRasteriser.h"

#include <memory>
#include <string>

// The engine, or null with the reason in `error`. Load it on the main thread, before any
// worker uses it (it may create Qt's application object). The module stays loaded to the end.
std::unique_ptr<TextRasteriser> LoadTextEngine(std::string& error);
