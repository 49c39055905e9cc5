#pragma once
// The command line of `grabora-cli process`.

#include "io/PictureWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// --stamp X,Y,PATH: a stamp entry centred on a point of the processed picture.
struct StampArgument {
    int32_t x = 0;
    int32_t y = 0;
    std::string path;
};

struct ProcessArguments {
    std::vector<std::string> inputs;
    std::string output;     // -o, for a single input
    std::string outputDir;  // --outdir, for one or more inputs
    std::optional<ExportFormat> format;
    std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE, in order
    bool fromSettings = false;
    std::vector<StampArgument> stamps;   // drawn in order, before the caption
    std::optional<std::string> caption;  // --caption TEXT
    std::optional<std::string> markup;   // --markup FILE: marks drawn over the finished picture
};

// Parses the words after "process"; nothing, with the problem in `error`, when they are wrong.
std::optional<ProcessArguments> ParseProcessArguments(const std::vector<std::string>& words, std::string& error);

// A decimal whole number from low to high, nothing else in the text; nothing otherwise.
std::optional<int64_t> WholeNumber(const std::string& text, int64_t low, int64_t high);

// The value after the option at words[i], moving i onto it; nothing, with the mistake in `error`,
// when the words end at the option.
std::optional<std::string> OptionValue(const std::vector<std::string>& words, size_t& i, std::string& error);

// The options process and capture share: -o OUTPUT, --format FMT and --set NAME=VALUE (any other
// option is taken as --set). False, with the problem in `error`, for a wrong value.
bool ApplyOutputOption(const std::string& option, const std::string& value, ProcessArguments& arguments,
                       std::string& error);

// "jpg", "png24", ... as the export entries; nothing for an unknown name.
std::optional<ExportFormat> ExportFormatNamed(const std::string& name);

// The format an output file gets from its ending when --format is absent.
std::optional<ExportFormat> ExportFormatForEnding(const std::string& path);

// Where one input goes: -o as given, or DIR/<input's stem>.<ending of the format>.
std::string OutputPathFor(const ProcessArguments& arguments, const std::string& input, ExportFormat format);
