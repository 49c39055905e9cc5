/*
 * Parses the command-line words of process and supplies helpers the other subcommands share. These
 * cover whole-number parsing, -o/--format/--set handling, format lookup by name or by file ending,
 * output path naming and fetching option values. The parsers fill a ProcessArguments, put the
 * first problem in error and return nothing on failure.
 */
#include "cli/ProcessArguments.h"

#include "cli/CliTexts.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {
// X,Y,PATH; the path may itself hold commas.
std::optional<StampArgument> ParseStampArgument(const std::string& text) {
    // Splits at the first two commas only, so '5,-3,a,b.png' gives x 5, y -3 and path 'a,b.png'.
    // It fails without two commas or with an empty path.
    const size_t first = text.find(',');
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || second + 1 == text.size()) return std::nullopt;
    const std::optional<int64_t> x = WholeNumber(text.substr(0, first), INT32_MIN, INT32_MAX);
    const std::optional<int64_t> y = WholeNumber(text.substr(first + 1, second - first - 1), INT32_MIN, INT32_MAX);
    if (!x || !y) return std::nullopt;
    return StampArgument{int32_t(*x), int32_t(*y), text.substr(second + 1)};
}
}  // namespace

std::optional<int64_t> WholeNumber(const std::string& text, int64_t low, int64_t high) {
    // Empty text fails here, because strtoll would read it as 0 with nothing left over.
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Anything after the digits, including spaces, fails, and out-of-range input sets errno.
    // strtoll accepts leading whitespace and a sign. With range 0..100, '12' gives 12 and '12ms'
    // fails.
    if (errno || *end || value < low || value > high) return std::nullopt;
    return value;
}

bool ApplyOutputOption(const std::string& option, const std::string& value, ProcessArguments& arguments,
                       std::string& error) {
    // Any option other than -o and --format is taken as --set; the callers pass only these three.
    if (option == "-o") {
        arguments.output = value;
    } else if (option == "--format") {
        arguments.format = ExportFormatNamed(value);
        if (!arguments.format) {
            error = CliText(CliTexts::tr("unknown format '%1' (jpg png24 png8 bmp24 bmp8 bmp4 gif)"), {value});
            return false;
        }
    } else {
        const size_t equals = value.find('=');
        // Only the first '=' splits, so 'a=b=c' sets a to 'b=c'. An empty value is allowed, but an
        // empty name is not.
        if (equals == std::string::npos || equals == 0) {
            error = CliText(CliTexts::tr("--set takes NAME=VALUE, not '%1'"), {value});
            return false;
        }
        arguments.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    }
    return true;
}

std::optional<ExportFormat> ExportFormatNamed(const std::string& name) {
    static const std::pair<const char*, ExportFormat> names[] = {
        {"jpg", ExportFormat::Jpg},     {"png24", ExportFormat::Png24}, {"png8", ExportFormat::Png8},
        {"bmp24", ExportFormat::Bmp24}, {"bmp8", ExportFormat::Bmp8},   {"bmp4", ExportFormat::Bmp4},
        {"gif", ExportFormat::Gif},
    };
    for (const auto& [text, format] : names)
        if (name == text) return format;
    return std::nullopt;
}

std::optional<ExportFormat> ExportFormatForEnding(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    // A path with no ending has no format. The dot is dropped before the lookup, which uses
    // LetterCase::Any.
    if (extension.empty()) return std::nullopt;
    const std::optional<PictureFormat> format = FormatWithEnding(extension.substr(1), LetterCase::Any, true);
    if (!format) return std::nullopt;
    return InfoOf(*format).writer;
}

std::string OutputPathFor(const ProcessArguments& arguments, const std::string& input, ExportFormat format) {
    // An explicit -o wins. Otherwise the path is DIR/STEM plus '.' and EndingOf(format), so input
    // 'shots/a.png' with --outdir out gives 'out/a.' followed by the format's ending.
    if (!arguments.output.empty()) return arguments.output;
    std::filesystem::path stem = std::filesystem::path(input).stem();
    return (std::filesystem::path(arguments.outputDir) / stem).string() + "." + EndingOf(format);
}

std::optional<std::string> OptionValue(const std::vector<std::string>& words, size_t& i, std::string& error) {
    // On success, i is advanced to the value, so the caller's loop steps past it.
    if (i + 1 >= words.size()) {
        error = CliText(CliTexts::tr("%1 needs a value"), {words[i]});
        return std::nullopt;
    }
    return words[++i];
}

std::optional<ProcessArguments> ParseProcessArguments(const std::vector<std::string>& words, std::string& error) {
    ProcessArguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // These options take the following word as their value, even when it starts with '-'.
        if (word == "-o" || word == "--outdir" || word == "--format" || word == "--set" || word == "--stamp" ||
            word == "--caption" || word == "--markup") {
            std::optional<std::string> value = OptionValue(words, i, error);
            if (!value) return std::nullopt;
            if (word == "--outdir") {
                arguments.outputDir = *value;
            } else if (word == "--stamp") {
                std::optional<StampArgument> stamp = ParseStampArgument(*value);
                if (!stamp) {
                    error =
                        CliText(CliTexts::tr("--stamp takes X,Y,PATH with whole-number X and Y, not '%1'"), {*value});
                    return std::nullopt;
                }
                arguments.stamps.push_back(*stamp);
            } else if (word == "--caption") {
                arguments.caption = *value;
            } else if (word == "--markup") {
                arguments.markup = *value;
            } else if (!ApplyOutputOption(word, *value, arguments, error)) {
                return std::nullopt;
            }
        } else if (word == "--from-settings") {
            arguments.fromSettings = true;
        } else if (word.size() > 1 && word[0] == '-') {
            error = CliText(CliTexts::tr("unknown option %1"), {word});
            return std::nullopt;
        } else {
            arguments.inputs.push_back(word);
        }
    }
    if (arguments.inputs.empty()) {
        error = CliText(CliTexts::tr("no input file"));
    } else if (arguments.output.empty() == arguments.outputDir.empty()) {
        error = CliText(CliTexts::tr("give either -o OUTPUT or --outdir DIR"));
    } else if (!arguments.output.empty() && arguments.inputs.size() > 1) {
        error = CliText(CliTexts::tr("several inputs need --outdir DIR"));
    } else if (!arguments.output.empty() && !arguments.format && !ExportFormatForEnding(arguments.output)) {
        error =
            CliText(CliTexts::tr("cannot tell the format of '%1' from its ending: add --format"), {arguments.output});
    } else {
        return arguments;
    }
    return std::nullopt;
}
