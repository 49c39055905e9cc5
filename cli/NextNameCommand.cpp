/*
 * Checks for exactly one non-empty name and prints the auto-save name NextFileName derives from
 * it. Wrong arguments go to UsageError.
 */
#include "cli/NextNameCommand.h"

#include "cli/CliTexts.h"
#include "cli/Usage.h"
#include "io/FileNaming.h"

#include <cstdio>

int RunNextNameCommand(const std::vector<std::string>& words) {
    if (words.size() != 1) return UsageError(CliText(CliTexts::tr("next-name takes exactly one NAME")));
    if (words[0].empty()) return UsageError(CliText(CliTexts::tr("next-name needs a NAME that is not empty")));
    std::printf("%s\n", NextFileName(words[0]).c_str());
    return 0;
}
