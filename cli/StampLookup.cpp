/*
 * Resolves a --stamp argument to a file path. Before any picture is processed, it checks that the
 * stamp entry's picture (or its fallback) and its mask can be opened, and names the first one that
 * cannot.
 */
#include "cli/StampLookup.h"

#include "annotate/StampFiles.h"
#include "cli/CliTexts.h"
#include "cli/Usage.h"
#include "io/FileErrorText.h"
#include "settings/ProgramFolder.h"

#include <filesystem>

std::string StampPath(const std::string& given) {
    std::error_code error;
    // A failure inside exists counts as not found; the same error_code is reused for every check.
    if (given.find('/') != std::string::npos || std::filesystem::exists(given, error)) return given;
    for (const std::string& folder : {StampFolder(ProgramFolder()), ShippedDataFolder("Accents")}) {
        std::filesystem::path candidate = std::filesystem::path(folder) / given;
        if (std::filesystem::exists(candidate, error)) return candidate.string();
    }
    return given;
}

std::string StampFileProblem(const std::string& entryPath) {
    const StampFileNames names = StampFilesFor(entryPath);
    const int pictureReason = ReadOpenError(names.picture);
    // The picture counts as missing only when its fallback also fails to open, and the reason
    // reported is the picture's own.
    const bool noPicture = pictureReason != 0 && ReadOpenError(names.fallback) != 0;
    // Without a .bmc the entry is the picture: when it is missing, the file the user named is.
    if (noPicture && names.picture == entryPath)
        return FileErrorText(entryPath, CliText(CliTexts::tr("cannot open the stamp")), pictureReason);
    // Checked before the picture, so an entry with a separate picture that lacks both reports its
    // mask.
    if (const int reason = ReadOpenError(names.mask))
        return FileErrorText(names.mask, CliText(CliTexts::tr("cannot open the stamp's mask")), reason);
    if (noPicture)
        return FileErrorText(names.picture, CliText(CliTexts::tr("cannot open the stamp's picture")), pictureReason);
    return {};
}
