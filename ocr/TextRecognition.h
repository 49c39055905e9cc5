#pragma once
// Text read from a picture: each word with its box in the picture's pixels and the line it stands
// on. The recogniser itself lives in a module of its own (libgrabora-ocr.so, loaded on demand), so
// neither program links the recognition library nor loads it at start.

#include "picture/RgbImage.h"

#include <cstdint>
#include <string>
#include <vector>

struct PictureArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

inline bool operator==(const PictureArea& a, const PictureArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct RecognisedWord {
    std::string text;  // UTF-8, never empty
    PictureArea box;
    int32_t line = 0;  // counts up from 0 in reading order; words of one line share it
};

enum class RecognitionFailure {
    None,
    LanguagesMissing,  // the recognition data for a language is not installed
    NotRead,           // the recogniser gave up on the picture
};

struct RecognitionResult {
    std::vector<RecognisedWord> words;  // in reading order
    RecognitionFailure failure = RecognitionFailure::None;
};

// "eng", "chi_sim" or both joined by '+', as the recogniser names its languages.
inline constexpr const char* kDefaultRecognitionLanguages = "eng+chi_sim";
bool IsRecognitionLanguageSet(const std::string& languages);

class TextRecogniser {
public:
    virtual ~TextRecogniser() = default;
    // The words inside `area` (clipped to the picture). Safe to call from any one thread at a time
    // per call: each call sets up a recogniser of its own.
    virtual RecognitionResult Recognise(const RgbImage& picture, PictureArea area,
                                        const std::string& languages) const = 0;
};

// The module's entry point: a new recogniser, owned by the caller.
inline constexpr const char* kTextRecogniserEntry = "GraboraCreateTextRecogniser";

// The words as text: lines broken at '\n', words of a line joined by one space, except between
// two Chinese, Japanese or full-width characters, which the script writes without one.
std::string TextOfWords(const std::vector<RecognisedWord>& words);

// The failure in the user's language, naming the languages.
std::string RecognitionFailureText(RecognitionFailure failure, const std::string& languages);
