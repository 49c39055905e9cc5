#pragma once
// What `process` and `capture` share: the option set a run starts from, and one picture taken
// through the document's pipeline (with the annotations asked for) into its output file.

#include "annotate/TextRasteriser.h"
#include "cli/ProcessArguments.h"
#include "markup/MarkupDrawing.h"
#include "picture/RgbImage.h"
#include "settings/DocumentOptions.h"

#include <memory>
#include <string>
#include <vector>

// The --set values over `options`: 0, or 2 with the wrong one printed.
int ApplySettings(const ProcessArguments& arguments, DocumentOptions& options);

// The defaults, or the user's stored options, with the --set values on top. 0, or the exit status
// with the message printed: 2 for a wrong --set, 1 when the stored settings cannot be read.
int BuildOptions(const ProcessArguments& arguments, DocumentOptions& options);

// The caption's text engine when the arguments ask for a caption, loaded now on the calling
// thread; null without a caption. False, with the reason printed, when it cannot be loaded.
bool LoadTextEngineFor(const ProcessArguments& arguments, std::unique_ptr<TextRasteriser>& engine);

// Marks drawn over each finished picture, and the painter of those that need one.
struct MarksToDraw {
    Markup markup;
    MarkPainter* painter = nullptr;
};

// The painter of the marks that need one, loaded now on the calling thread; none for marks that
// need none. False, with the reason printed, when it cannot be loaded.
bool PrepareMarkPainter(MarksToDraw& marks, std::unique_ptr<MarkPainter>& painter);

// The marks of --markup, read before any output is written, with their painter. False, with the
// reason printed, when the file is broken or the painter cannot be loaded.
bool LoadMarks(const ProcessArguments& arguments, MarksToDraw& marks, std::unique_ptr<MarkPainter>& painter);

// Processes the picture as the program would (stamps and caption of `arguments` drawn by the
// run, the caption through textEngine), draws the marks over it and writes the result as
// `format`. What went wrong, each prefixed with `source` or the output's path; empty on success.
std::vector<std::string> ProcessAndWrite(RgbImage picture, const std::string& source, const std::string& output,
                                         ExportFormat format, const DocumentOptions& options,
                                         const ProcessArguments& arguments, TextRasteriser* textEngine,
                                         const MarksToDraw& marks = {});
