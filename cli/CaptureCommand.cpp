/*
 * Implements the capture subcommand. It parses the options, builds the document options, reads the
 * screen after the requested delay and crops it to the wanted rectangle, then hands the picture to
 * ProcessAndWrite. ReadScreen tries the Wayland readers before falling back to X, and the path it
 * takes decides where the delay is spent. Errors in the command line exit through UsageError;
 * failures after parsing exit through Fail with status 1.
 */
#include "cli/CaptureCommand.h"

#include "capture/FrozenScreen.h"
#include "cli/CliTexts.h"
#include "cli/PictureJob.h"
#include "cli/QtCoreServices.h"
#include "cli/Usage.h"
#include "codec/OutOfMemoryText.h"
#include "platform/DisplaySession.h"
#include "platform/WaylandScreencopy.h"
#include "platform/XcbMonitors.h"
#include "platform/XcbScreenSource.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <thread>

namespace {

// One day in milliseconds (86,400,000), the longest --delay accepted.
constexpr int64_t kLongestDelayMilliseconds = 24LL * 60 * 60 * 1000;

// After a successful parse, exactly one of full and rect is set, because ParseCaptureArguments
// refuses both and neither.
struct CaptureArguments {
    std::optional<ScreenRect> rect;  // --rect; the whole screen with --full
    bool full = false;
    int64_t delayMilliseconds = 0;
    ProcessArguments output;  // -o, --format, --set
};

// L,T,R,B: right and bottom exclusive.
std::optional<ScreenRect> ParseRect(const std::string& text) {
    // Splits at the first three commas, and the fourth field runs to the end, so '1,2,3,4,5' fails
    // because '4,5' is not a whole number. '10,20,110,70' gives left 10, top 20, right 110, bottom
    // 70, and each field must fit in 32 bits.
    int32_t values[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return std::nullopt;
        const std::optional<int64_t> value = WholeNumber(text.substr(start, comma - start), INT32_MIN, INT32_MAX);
        if (!value) return std::nullopt;
        values[i] = int32_t(*value);
        start = comma + 1;
    }
    return ScreenRect{values[0], values[1], values[2], values[3]};
}

std::optional<CaptureArguments> ParseCaptureArguments(const std::vector<std::string>& words, std::string& error) {
    CaptureArguments arguments;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--full") {
            arguments.full = true;
            continue;
        }
        // Every other word must be an option that takes a value, so a bare positional word is also
        // refused as an unknown option.
        if (word != "--rect" && word != "--delay" && word != "-o" && word != "--format" && word != "--set") {
            error = CliText(CliTexts::tr("unknown option %1"), {word});
            return std::nullopt;
        }
        const std::optional<std::string> option = OptionValue(words, i, error);
        if (!option) return std::nullopt;
        const std::string& value = *option;
        if (word == "--rect") {
            arguments.rect = ParseRect(value);
            if (!arguments.rect || arguments.rect->IsEmpty()) {
                error = CliText(CliTexts::tr("--rect takes L,T,R,B with L < R and T < B, not '%1'"), {value});
                return std::nullopt;
            }
        } else if (word == "--delay") {
            const std::optional<int64_t> delay = WholeNumber(value, 0, kLongestDelayMilliseconds);
            if (!delay) {
                error = CliText(CliTexts::tr("--delay takes milliseconds from 0 to %1, not '%2'"),
                                {std::to_string(kLongestDelayMilliseconds), value});
                return std::nullopt;
            }
            arguments.delayMilliseconds = *delay;
        } else if (!ApplyOutputOption(word, value, arguments.output, error)) {
            return std::nullopt;
        }
    }
    // The two are equal when both are given or neither is, and either way the command line is
    // refused.
    if (arguments.full == arguments.rect.has_value()) {
        error = CliText(CliTexts::tr("give either --full or --rect L,T,R,B"));
    } else if (arguments.output.output.empty()) {
        error = CliText(CliTexts::tr("no output file: give -o OUTPUT"));
    } else if (!arguments.output.format && !ExportFormatForEnding(arguments.output.output)) {
        error = CliText(CliTexts::tr("cannot tell the format of '%1' from its ending: add --format"),
                        {arguments.output.output});
    } else {
        return arguments;
    }
    return std::nullopt;
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "grabora-cli capture: %s\n", text.c_str());
    return 1;
}

void Wait(int64_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// As the program reads it: the X root window's primary monitor, or in a Wayland session the whole
// desktop, through the compositor's screen copy where it offers one, else the desktop portal.
ScreenReadResult ReadScreen(int64_t delayMilliseconds) {
    // Under Wayland, unless the portal is preferred, the delay is spent here and then zeroed so it
    // is not spent twice, and the compositor's screen copy is tried first. Its failure text is
    // dropped and the next reader is tried.
    if (CurrentDisplaySession() == DisplaySession::Wayland &&
        CurrentScreenReadPreference() != ScreenReadPreference::Portal) {
        Wait(delayMilliseconds);
        delayMilliseconds = 0;
        std::string failure;
        if (std::optional<ScreenReadResult> copied = ReadDesktopBeforePortal(failure)) return std::move(*copied);
    }
    // ReadWaylandDesktop gets whatever delay is left. Only when it yields nothing does the X path
    // run, and that path waits only after the display opens, so a bad DISPLAY fails at once.
    if (std::optional<ScreenReadResult> desktop = ReadWaylandDesktop(delayMilliseconds)) return std::move(*desktop);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return {
            std::nullopt,
            CliText(CliTexts::tr("no X display and no Wayland session (neither DISPLAY nor WAYLAND_DISPLAY is set)"))};
    XcbDisplay x(display);
    if (!x.Connection()) return {std::nullopt, CliText(CliTexts::tr("cannot open the X display %1"), {display})};
    Wait(delayMilliseconds);
    return XcbScreen(x.Connection(), *x.Screen()).ReadScreen(XcbCaptureArea(x.Connection(), *x.Screen(), false));
}

}  // namespace

int RunCaptureCommand(const std::vector<std::string>& words) {
    std::string error;
    std::optional<CaptureArguments> arguments = ParseCaptureArguments(words, error);
    if (!arguments) return UsageError(error);
    DocumentOptions options;
    if (const int status = BuildOptions(arguments->output, options)) return status;

    // The delay is spent inside ReadScreen, after the options are built, so a wrong --set fails
    // without waiting.
    ScreenReadResult read = ReadScreen(arguments->delayMilliseconds);
    if (!read.image) return Fail(CliText(CliTexts::tr("cannot read the screen: %1"), {read.error}));
    const ScreenSize screen{read.image->width, read.image->height};

    // The wanted area is clipped to the screen. On a 1920x1080 screen, --rect -10,0,100,50 leaves
    // 0,0,100,50, and a rectangle wholly off-screen ends up empty.
    const ScreenRect wanted = arguments->full ? ScreenRectOf(screen) : *arguments->rect;
    const ScreenRect area = Intersection(wanted, ScreenRectOf(screen));
    if (area.IsEmpty())
        return Fail(CliText(CliTexts::tr("the rectangle lies outside the %1x%2 screen"),
                            {std::to_string(screen.width), std::to_string(screen.height)}));
    RgbImage picture;
    try {
        // The whole-screen case moves the image it read instead of copying it. Copying can run out
        // of memory, which is reported through Fail.
        picture = area == ScreenRectOf(screen) ? std::move(*read.image) : CopyScreenArea(*read.image, area);
    } catch (const std::bad_alloc&) {
        return Fail(Translated(kOutOfMemoryText));
    }
    std::unique_ptr<TextRasteriser> textEngine;
    // LoadTextEngineFor prints its own reason, so only the status is returned here.
    if (!LoadTextEngineFor(arguments->output, textEngine)) return 1;
    const std::string& output = arguments->output.output;
    // Parsing guaranteed either --format or an ending that names a format, so this dereference
    // holds.
    const ExportFormat format = arguments->output.format.value_or(*ExportFormatForEnding(output));
    const std::vector<std::string> errors =
        ProcessAndWrite(std::move(picture), "screen", output, format, options, arguments->output, textEngine.get());
    // Each problem goes on its own line, and any one of them makes the exit status 1.
    for (const std::string& text : errors) std::fprintf(stderr, "%s\n", text.c_str());
    return errors.empty() ? 0 : 1;
}
