/*
 * Reads the start arguments into a StartLine and tells which commands a start may ask for. Parsing
 * makes two passes. The first looks anywhere for help, version or diagnose and returns at once, so
 * these win over any mistake elsewhere on the line. The second reads --tray and the capture
 * options left to right and stops at the first mistake. kStartCaptureOptions is the one table that
 * both ParseStartLine and IsStartCommand consult.
 */
#include "shell/StartCommandLine.h"

#include "codec/TextCatalogue.h"
#include "shell/CommandIds.h"

#include <algorithm>

// find_if takes the first entry whose name matches, so a later entry with the same name would
// never be reached.
const std::array<StartOption, 6> kStartCaptureOptions{{
    {"--region", CommandId::CaptureRegion, GRABORA_TRANSLATE_NOOP("Grabora", "捕捉选定区域")},
    {"--magnifier", CommandId::CaptureRegionMagnified, GRABORA_TRANSLATE_NOOP("Grabora", "使用放大镜捕捉选定区域")},
    {"--window", CommandId::CaptureWindow, GRABORA_TRANSLATE_NOOP("Grabora", "捕捉窗口")},
    {"--full", CommandId::CaptureScreen, GRABORA_TRANSLATE_NOOP("Grabora", "捕捉整个屏幕")},
    {"--repeat", CommandId::RepeatCapture, GRABORA_TRANSLATE_NOOP("Grabora", "重复上次捕捉")},
    {"--crop", CommandId::CropCapture, GRABORA_TRANSLATE_NOOP("Grabora", "剪裁捕捉的图像")},
}};

namespace {

// The result is built fresh, so a command or --tray read before the mistake is dropped.
StartLine Mistake(StartMistake mistake, const std::string& argument) {
    StartLine line;
    line.action = StartAction::Mistake;
    line.mistake = mistake;
    line.mistaken = argument;
    return line;
}

}  // namespace

StartLine ParseStartLine(const std::vector<std::string>& arguments) {
    StartLine line;
    for (const std::string& argument : arguments) {
        // For example {"--bogus", "--help"} still gives Help, because this pass runs before any
        // argument is judged.
        if (argument == "--help" || argument == "-h") {
            line.action = StartAction::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = StartAction::Version;
            return line;
        }
        if (argument == "--diagnose") {
            line.action = StartAction::Diagnose;
            return line;
        }
    }
    for (const std::string& argument : arguments) {
        if (argument == "--tray") {
            line.inTray = true;
            continue;
        }
        const auto option = std::find_if(kStartCaptureOptions.begin(), kStartCaptureOptions.end(),
                                         [&](const StartOption& o) { return argument == o.name; });
        if (option == kStartCaptureOptions.end()) {
            // An empty argument counts as an extra argument, not as an unknown option.
            const bool looksLikeOption = !argument.empty() && argument.front() == '-';
            return Mistake(looksLikeOption ? StartMistake::UnknownOption : StartMistake::ExtraArgument, argument);
        }
        // Repeating the same action is accepted: "--full --full" gives CaptureScreen, but "--full
        // --window" is a mistake naming "--window".
        if (line.command != 0 && line.command != option->command) return Mistake(StartMistake::SecondAction, argument);
        line.command = option->command;
    }
    return line;
}

// Besides the table's capture commands, only RestoreWindow is accepted.
bool IsStartCommand(int command) {
    return command == CommandId::RestoreWindow ||
           std::any_of(kStartCaptureOptions.begin(), kStartCaptureOptions.end(),
                       [command](const StartOption& option) { return option.command == command; });
}
