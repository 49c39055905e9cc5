/*
 * Reads one picture and prints its format ending and size. A failed read prints the file error and
 * returns 1. A read with a warning prints the warning to stderr and still succeeds.
 */
#include "cli/InfoCommand.h"

#include "cli/CliTexts.h"
#include "cli/Usage.h"
#include "io/FileErrorText.h"
#include "io/GifReader.h"
#include "io/PictureReader.h"

#include <cstdio>

int RunInfoCommand(const std::vector<std::string>& words) {
    if (words.size() != 1) return UsageError(CliText(CliTexts::tr("info takes exactly one FILE")));
    const std::string& path = words[0];
    GifReader gifReader;
    PictureReadResult result = ReadPicture(path, gifReader);
    if (!result.image) {
        const std::string text = FileErrorText(path, result.message, ReadOpenError(path));
        std::fprintf(stderr, "%s\n", text.c_str());
        return 1;
    }
    if (!result.warning.empty()) std::fprintf(stderr, "%s: %s\n", path.c_str(), result.warning.c_str());
    std::printf("%s %dx%d\n", InfoOf(*result.format).ending, result.image->width, result.image->height);
    return 0;
}
