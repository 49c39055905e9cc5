#pragma once
// What "Redact text" looks for in the recognised words: e-mail addresses, runs of six or more
// digits, or an expression of the user's own (ECMAScript syntax). Each line's words are joined
// by single spaces and searched; every match covers the words it touches, one box per line.

#include "ocr/TextRecognition.h"

#include <optional>
#include <regex>
#include <string>
#include <vector>

enum class TextPattern { EmailAddress, DigitRun, Custom };

// The pattern's expression; for Custom the user's, or nothing when it does not compile.
std::optional<std::regex> PatternExpression(TextPattern pattern, const std::string& custom);

// The boxes of the words each match touches, united per line, in reading order. Throws
// std::regex_error when the expression is too complex to run over the text.
std::vector<PictureArea> MatchedAreas(const std::vector<RecognisedWord>& words, const std::regex& expression);
