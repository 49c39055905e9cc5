// grabora-cli: Grabora's processing without a window, for scripts and batches.

#include "cli/CaptureCommand.h"
#include "cli/CliTexts.h"
#include "cli/HistoryCommand.h"
#include "cli/InfoCommand.h"
#include "cli/NextNameCommand.h"
#include "cli/OcrCommand.h"
#include "cli/ProcessCommand.h"
#include "cli/QtCoreServices.h"
#include "cli/Usage.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Set first, so that core texts shown by any command pass through the catalogue; the Qt Core
    // module is opened only when such a text is actually shown.
    TranslateCoreTextsOnDemand();
    if (argc < 2) return UsageError(CliText(CliTexts::tr("no command given")));
    std::string command = argv[1];
    // The words after the command go to it; with only a command given, words is empty.
    std::vector<std::string> words(argv + 2, argv + argc);
    if (command == "process") return RunProcessCommand(words);
    if (command == "info") return RunInfoCommand(words);
    if (command == "capture") return RunCaptureCommand(words);
    if (command == "next-name") return RunNextNameCommand(words);
    if (command == "ocr") return RunOcrCommand(words);
    if (command == "history") return RunHistoryCommand(words);
    // Help and version print to stdout and return 0, while every error goes to stderr.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (command == "--version") {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    // A word that starts with '-' is reported as an option; a lone '-' is reported as a command.
    if (command.size() > 1 && command[0] == '-')
        return UsageError(CliText(CliTexts::tr("unknown option '%1'"), {command}));
    return UsageError(CliText(CliTexts::tr("unknown command '%1'"), {command}));
}
