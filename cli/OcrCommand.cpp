/*
 * Implements ocr. It parses one file path and an optional --lang, reads the picture, loads the
 * recogniser, recognises the whole picture and prints the text of the words found. Failures to
 * read, load or recognise print a message and return 1; argument errors go through UsageError.
 */
#include "cli/OcrCommand.h"

#include "cli/CliTexts.h"
#include "cli/Usage.h"
#include "io/FileErrorText.h"
#include "io/GifReader.h"
#include "io/PictureReader.h"
#include "platform/TextRecogniserLoader.h"

#include <cstdio>

namespace {

int Failure(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

}  // namespace

int RunOcrCommand(const std::vector<std::string>& words) {
    std::string path;
    std::string languages = kDefaultRecognitionLanguages;
    // --lang may appear more than once, and the last one wins. A second path, or any other word
    // starting with '-', is refused.
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--lang") {
            // A trailing --lang with no value after it is a usage error.
            if (i + 1 == words.size()) return UsageError(CliText(CliTexts::tr("--lang needs a value")));
            languages = words[++i];
            if (!IsRecognitionLanguageSet(languages))
                return UsageError(
                    CliText(CliTexts::tr("--lang must be eng, chi_sim or eng+chi_sim, not '%1'"), {languages}));
        } else if (path.empty() && !(words[i].size() > 1 && words[i][0] == '-')) {
            path = words[i];
        } else {
            return UsageError(CliText(CliTexts::tr("ocr takes one FILE and --lang, not '%1'"), {words[i]}));
        }
    }
    if (path.empty()) return UsageError(CliText(CliTexts::tr("ocr needs a FILE")));

    GifReader gifReader;
    PictureReadResult read = ReadPicture(path, gifReader);
    if (!read.image) return Failure(FileErrorText(path, read.message, ReadOpenError(path)));
    if (!read.warning.empty()) std::fprintf(stderr, "%s: %s\n", path.c_str(), read.warning.c_str());

    const LoadedRecogniser loaded = LoadTextRecogniser();
    if (!loaded.recogniser) return Failure(loaded.message);
    const RgbImage& picture = *read.image;
    const RecognitionResult result =
        loaded.recogniser->Recognise(picture, {0, 0, picture.width, picture.height}, languages);
    if (result.failure != RecognitionFailure::None) return Failure(RecognitionFailureText(result.failure, languages));
    const std::string text = TextOfWords(result.words);
    // Empty text prints nothing at all, not even a newline.
    std::printf("%s%s", text.c_str(), text.empty() ? "" : "\n");
    return 0;
}
