#include "cli/PictureJob.h"

#include "annotate/StampFiles.h"
#include "cli/CliTexts.h"
#include "cli/TextEngineLoader.h"
#include "cli/Usage.h"
#include "document/CVistrelDoc.h"
#include "document/DocumentAnnotator.h"
#include "io/FileErrorText.h"
#include "platform/QtProfileStore.h"
#include "settings/MemoryProfileStore.h"
#include "settings/PicturesFolder.h"
#include "settings/ProgramFolder.h"

#include <cstdio>
#include <filesystem>

namespace {
// The messages a document would show in message boxes, collected for stderr.
class CollectedMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};
// A stamp given by a bare name that is not in the current folder ("pointer.bmp") is looked for
// in the user's stamp folder, then among the stamps shipped with the program.
std::string StampPath(const std::string& given) {
    std::error_code error;
    if (given.find('/') != std::string::npos || std::filesystem::exists(given, error)) return given;
    for (const std::string& folder : {StampFolder(ProgramFolder()), ShippedDataFolder("Accents")}) {
        std::filesystem::path candidate = std::filesystem::path(folder) / given;
        if (std::filesystem::exists(candidate, error)) return candidate.string();
    }
    return given;
}

// Stands in for the text engine on runs without a caption, which never ask it anything.
class NoTextEngine : public TextRasteriser {
public:
    std::optional<int64_t> MeasureHeight(const CaptionLayout&) override { return std::nullopt; }
    std::optional<MonoBitmap> Render(const CaptionLayout&, int32_t) override { return std::nullopt; }
};
}  // namespace

bool LoadTextEngineFor(const ProcessArguments& arguments, std::unique_ptr<TextRasteriser>& engine) {
    if (!arguments.caption) return true;
    std::string error;
    engine = LoadTextEngine(error);
    if (!engine)
        std::fprintf(stderr, "%s\n",
                     CliText(CliTexts::tr("grabora-cli: cannot draw the caption: %1"), {error}).c_str());
    return engine != nullptr;
}

bool BuildOptions(const ProcessArguments& arguments, DocumentOptions& options) {
    if (arguments.fromSettings) {
        options = LoadOptions(QtProfileStore());
    } else {
        options = LoadOptions(MemoryProfileStore());
    }
    for (const auto& [name, value] : arguments.settings) {
        std::string error;
        if (!SetOptionByName(options, name, value, error)) {
            UsageError(error);
            return false;
        }
    }
    return true;
}

std::vector<std::string> ProcessAndWrite(RgbImage picture, const std::string& source, const std::string& output,
                                         ExportFormat format, const DocumentOptions& options,
                                         const ProcessArguments& arguments, TextRasteriser* textEngine) {
    CollectedMessages messages;
    NoTextEngine noText;
    DocumentAnnotator annotator(textEngine ? *textEngine : noText);
    DocumentPorts ports;
    ports.messages = &messages;
    ports.painter = &annotator;
    CVistrelDoc document(MemoryProfileStore(), UserPicturesFolder(), ports);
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
    if (!document.HasImage()) {
        if (errors.empty()) errors.push_back(source + ": " + Translated(kOutOfMemoryText));
        return errors;
    }
    PictureWriteResult written = WritePicture(output, *document.ProcessedImage(), format, document.JPG);
    for (const std::string& text : written.messages) errors.push_back(FileErrorText(output, text, written.systemError));
    return errors;
}
