/*
 * Holds the steps that process, capture and history export share. They build the options, load the
 * caption's text engine and the marks' painter up front, and run one picture through a
 * CVistrelDoc. ProcessAndWrite sets up the document with collected messages and an annotator,
 * applies the options, stamps and caption, and processes once. It then draws the marks over the
 * result and writes it, gathering every problem as a prefixed line.
 */
#include "cli/PictureJob.h"

#include "cli/CliTexts.h"
#include "cli/OptionSetting.h"
#include "cli/QtCoreServices.h"
#include "cli/StampLookup.h"
#include "cli/TextEngineLoader.h"
#include "cli/Usage.h"
#include "document/CVistrelDoc.h"
#include "document/DocumentAnnotator.h"
#include "io/FileErrorText.h"
#include "markup/MarkupFile.h"
#include "settings/MemoryProfileStore.h"
#include "settings/PicturesFolder.h"
#include "settings/ProgramFolder.h"

#include <algorithm>
#include <cstdio>

namespace {
// The messages a document would show in message boxes, collected for stderr.
class CollectedMessages : public MessageSink {
public:
    // One line each: the program's texts break lines for a message box.
    void ShowMessage(const std::string& text) override {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        texts.push_back(line);
    }
    std::vector<std::string> texts;
};
// Stands in for the text engine on runs without a caption, which never ask it anything.
class NoTextEngine : public TextRasteriser {
public:
    std::optional<int64_t> MeasureHeight(const CaptionLayout&) override { return std::nullopt; }
    std::optional<MonoBitmap> Render(const CaptionLayout&, int32_t) override { return std::nullopt; }
};
}  // namespace

bool LoadTextEngineFor(const ProcessArguments& arguments, std::unique_ptr<TextRasteriser>& engine) {
    // Without a caption, engine stays null and the call succeeds; ProcessAndWrite then uses
    // NoTextEngine.
    if (!arguments.caption) return true;
    std::string error;
    engine = LoadTextEngine(error);
    if (!engine)
        std::fprintf(stderr, "%s\n",
                     CliText(CliTexts::tr("grabora-cli: cannot draw the caption: %1"), {error}).c_str());
    return engine != nullptr;
}

bool PrepareMarkPainter(MarksToDraw& marks, std::unique_ptr<MarkPainter>& painter) {
    // Marks that need no painter leave marks.painter as it was and succeed.
    if (!NeedsMarkPainter(marks.markup)) return true;
    std::string error;
    painter = LoadMarkPainter(error);
    if (!painter) {
        std::fprintf(stderr, "%s\n", CliText(CliTexts::tr("grabora-cli: cannot draw the marks: %1"), {error}).c_str());
        return false;
    }
    // marks.painter borrows from painter, so the caller must keep painter alive until the marks
    // are drawn.
    marks.painter = painter.get();
    return true;
}

bool LoadMarks(const ProcessArguments& arguments, MarksToDraw& marks, std::unique_ptr<MarkPainter>& painter) {
    if (!arguments.markup) return true;
    MarkupReadResult read = ReadMarkupFile(*arguments.markup);
    if (!read.markup) {
        std::fprintf(stderr, "%s\n", read.message.c_str());
        return false;
    }
    marks.markup = std::move(*read.markup);
    return PrepareMarkPainter(marks, painter);
}

int ApplySettings(const ProcessArguments& arguments, DocumentOptions& options) {
    // Settings apply in command-line order, each through SetOptionInRange. The first one refused
    // stops the rest, and the earlier ones stay in options.
    for (const auto& [name, value] : arguments.settings) {
        std::string error;
        if (!SetOptionInRange(options, name, value, error)) return UsageError(error);
    }
    return 0;
}

int BuildOptions(const ProcessArguments& arguments, DocumentOptions& options) {
    // --from-settings starts from the stored profile; otherwise the options load from a fresh
    // MemoryProfileStore.
    if (arguments.fromSettings) {
        std::string error;
        const std::unique_ptr<ProfileStore> store = OpenStoredSettings(error);
        if (!store) {
            std::fprintf(stderr, "%s\n",
                         CliText(CliTexts::tr("grabora-cli: cannot read the stored settings: %1"), {error}).c_str());
            return 1;
        }
        options = LoadOptions(*store);
    } else {
        options = LoadOptions(MemoryProfileStore());
    }
    return ApplySettings(arguments, options);
}

std::vector<std::string> ProcessAndWrite(RgbImage picture, const std::string& source, const std::string& output,
                                         ExportFormat format, const DocumentOptions& options,
                                         const ProcessArguments& arguments, TextRasteriser* textEngine,
                                         const MarksToDraw& marks) {
    CollectedMessages messages;
    NoTextEngine noText;
    // textEngine may be null; only runs with a caption pass one.
    DocumentAnnotator annotator(textEngine ? *textEngine : noText);
    DocumentPorts ports;
    ports.messages = &messages;
    ports.painter = &annotator;
    CVistrelDoc document(MemoryProfileStore(), UserPicturesFolder(), ports);
    // This assignment copies every option into the document's DocumentOptions part.
    static_cast<DocumentOptions&>(document) = options;
    document.ReplaceRawImage(std::move(picture));
    // Annotations as the program would have them: drawn by the run, stamps then caption.
    for (const StampArgument& stamp : arguments.stamps) document.AddStamp(stamp.x, stamp.y, StampPath(stamp.path));
    if (arguments.caption) {
        document.CaptionText = *arguments.caption;
        document.CaptionOn = 1;
    }
    document.ProcessOnce();
    std::vector<std::string> errors;
    for (const std::string& text : messages.texts) errors.push_back(source + ": " + text);
    // A document left without an image and with no message is reported as out of memory.
    if (!document.HasImage()) {
        if (errors.empty()) errors.push_back(source + ": " + Translated(kOutOfMemoryText));
        return errors;
    }
    RgbImage& finished = *document.ProcessedImage();
    // The marks go on after processing, so the pipeline never changes them, and WritePicture takes
    // the document's JPG setting.
    DrawMarkup(finished, marks.markup, marks.painter);
    PictureWriteResult written = WritePicture(output, finished, format, document.JPG);
    // Write messages carry the output path and the system error instead of source.
    for (const std::string& text : written.messages) errors.push_back(FileErrorText(output, text, written.systemError));
    return errors;
}
