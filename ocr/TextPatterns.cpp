/*
 * Compiles the redaction patterns and maps their matches in recognised text back to word boxes.
 * MatchedAreas walks the words one line at a time and joins each line with JoinLine. It keeps
 * every word's start offset, so a match's character range can be turned into the words it
 * overlaps. United grows one box over all those words, giving one area per match.
 */
#include "ocr/TextPatterns.h"

#include <algorithm>

namespace {

constexpr const char* kEmailAddress = R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})";
constexpr const char* kDigitRun = "[0-9]{6,}";

PictureArea United(const PictureArea& a, const PictureArea& b) {
    const int32_t left = std::min(a.x, b.x);
    const int32_t top = std::min(a.y, b.y);
    const int32_t right = std::max(a.x + a.width, b.x + b.width);
    const int32_t bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

// One line's words joined by spaces, with where each word starts in the text.
struct LineText {
    std::string text;
    std::vector<size_t> starts;
};

LineText JoinLine(const std::vector<RecognisedWord>& words, size_t first, size_t end) {
    LineText line;
    for (size_t i = first; i < end; ++i) {
        if (i > first) line.text += ' ';
        line.starts.push_back(line.text.size());
        line.text += words[i].text;
    }
    return line;
}

}  // namespace

std::optional<std::regex> PatternExpression(TextPattern pattern, const std::string& custom) {
    switch (pattern) {
        case TextPattern::EmailAddress: return std::regex(kEmailAddress);
        case TextPattern::DigitRun: return std::regex(kDigitRun);
        case TextPattern::Custom: break;
    }
    // Only a custom expression can fail to compile, and its regex_error becomes an empty result.
    try {
        return std::regex(custom);
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

std::vector<PictureArea> MatchedAreas(const std::vector<RecognisedWord>& words, const std::regex& expression) {
    std::vector<PictureArea> areas;
    for (size_t first = 0; first < words.size();) {
        size_t end = first;
        while (end < words.size() && words[end].line == words[first].line) ++end;
        const LineText line = JoinLine(words, first, end);
        for (auto match = std::sregex_iterator(line.text.begin(), line.text.end(), expression);
             match != std::sregex_iterator(); ++match) {
            const size_t from = size_t(match->position(0));
            const size_t to = from + size_t(match->length(0));
            if (from == to) continue;  // an empty match covers nothing
            std::optional<PictureArea> area;
            for (size_t i = first; i < end; ++i) {
                const size_t start = line.starts[i - first];
                // Keeps words whose span overlaps the match. Example: "call 123456 now" has starts
                // 0, 5 and 12; a match from 5 to 11 keeps only the middle word, since 0 + 4 <= 5
                // and 12 >= 11.
                if (start >= to || start + words[i].text.size() <= from) continue;
                area = area ? United(*area, words[i].box) : words[i].box;
            }
            if (area) areas.push_back(*area);
        }
        first = end;
    }
    return areas;
}
