/*
 * Implements the history subcommand against the user's history folder. With no words it lists the
 * kept entries. With export it opens one entry and sends its raw picture through ProcessAndWrite.
 * Export starts from the defaults, takes the entry's picture options, then applies the --set
 * values, and draws either the entry's stored marks or those of a --markup file.
 */
#include "cli/HistoryCommand.h"

#include "cli/CliTexts.h"
#include "cli/PictureJob.h"
#include "cli/ProcessArguments.h"
#include "cli/Usage.h"
#include "history/CaptureHistory.h"
#include "history/HistoryFolder.h"
#include "history/OptionsText.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// id and output.output come from the two positional words; the options fill in the rest.
struct ExportArguments {
    std::string id;
    ProcessArguments output;  // -o OUT, --format, --set, --markup
};

// ID OUT [--format FMT] [--set NAME=VALUE]... [--markup FILE]
std::optional<ExportArguments> ParseExportArguments(const std::vector<std::string>& words, std::string& error) {
    ExportArguments arguments;
    std::vector<std::string> positional;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A lone '-' counts as positional, not as an option.
        if (word.size() > 1 && word[0] == '-') {
            if (word != "--format" && word != "--set" && word != "--markup") {
                error = CliText(CliTexts::tr("unknown option %1"), {word});
                return std::nullopt;
            }
            const std::optional<std::string> value = OptionValue(words, i, error);
            if (!value) return std::nullopt;
            if (word == "--markup") {
                arguments.output.markup = *value;
            } else if (!ApplyOutputOption(word, *value, arguments.output, error)) {
                return std::nullopt;
            }
        } else {
            positional.push_back(word);
        }
    }
    // There must be exactly two positional words, so 'export 3 a.png b.png' is refused.
    if (positional.size() != 2) {
        error = CliText(CliTexts::tr("history export takes ID OUTPUT"));
        return std::nullopt;
    }
    arguments.id = positional[0];
    arguments.output.output = positional[1];
    // This check lets ExportEntry dereference ExportFormatForEnding when --format is absent.
    if (!arguments.output.format && !ExportFormatForEnding(arguments.output.output)) {
        error = CliText(CliTexts::tr("cannot tell the format of '%1' from its ending: add --format"),
                        {arguments.output.output});
        return std::nullopt;
    }
    return arguments;
}

// One line an entry, newest first: id, time, size, the auto-saved file ("-" for none), separated by
// tabs. A damaged entry is named on stderr and passed over.
int ListEntries(const CaptureHistory& history) {
    // Problems go to stderr, which keeps stdout to entry lines only.
    const HistoryListing listing = history.List();
    for (const std::string& problem : listing.problems)
        std::fprintf(stderr, "grabora-cli history: %s\n", problem.c_str());
    for (const HistoryEntry& entry : listing.entries) {
        std::printf("%s\t%s\t%dx%d\t%s\n", entry.id.c_str(), EntryTimeText(entry.time).c_str(), int(entry.width),
                    int(entry.height), entry.savedPath.empty() ? "-" : entry.savedPath.c_str());
    }
    return 0;
}

int ExportEntry(const CaptureHistory& history, const std::vector<std::string>& words) {
    std::string error;
    std::optional<ExportArguments> arguments = ParseExportArguments(words, error);
    if (!arguments) return UsageError(error);
    HistoryOpenResult open = history.Open(arguments->id);
    // A missing or unreadable entry prints the history's own message and returns 1, not a usage
    // error.
    if (!open.opened) {
        std::fprintf(stderr, "grabora-cli history: %s\n", open.message.c_str());
        return 1;
    }
    OpenedEntry& entry = *open.opened;
    // What the program shows on opening the entry: its picture options over the defaults.
    DocumentOptions options = DefaultOptions();
    TakePictureOptions(entry.options, options);
    // The --set values go last, over the entry's own options.
    if (const int status = ApplySettings(arguments->output, options)) return status;
    MarksToDraw marks;
    std::unique_ptr<MarkPainter> painter;
    // --markup replaces the stored marks instead of adding to them. Without it, the stored marks
    // are moved out of the entry.
    if (arguments->output.markup) {
        if (!LoadMarks(arguments->output, marks, painter)) return 1;
    } else {
        marks.markup = std::move(entry.marks);
        if (!PrepareMarkPainter(marks, painter)) return 1;
    }
    const std::string& output = arguments->output.output;
    const ExportFormat format = arguments->output.format.value_or(*ExportFormatForEnding(output));
    // No text engine is passed, because export accepts no --caption and NoTextEngine stands in.
    const std::vector<std::string> errors = ProcessAndWrite(std::move(entry.raw), arguments->id, output, format,
                                                            options, arguments->output, nullptr, marks);
    for (const std::string& text : errors) std::fprintf(stderr, "%s\n", text.c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int RunHistoryCommand(const std::vector<std::string>& words) {
    const CaptureHistory history(UserHistoryFolder());
    // No further words means a listing, and 'export' passes the remaining words on. Anything else
    // is a usage error.
    if (words.empty()) return ListEntries(history);
    if (words[0] == "export") return ExportEntry(history, {words.begin() + 1, words.end()});
    return UsageError(CliText(CliTexts::tr("unknown history command '%1' (give none to list, or export)"), {words[0]}));
}
