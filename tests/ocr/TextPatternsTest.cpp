// The patterns of "Redact text" over recognised words, and the words put together as text.

#include "ocr/TextPatterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Words of one line each 10 pixels high, 8 pixels a character, one space (8 pixels) apart; a new
// line 20 pixels further down at every "\n" word.
std::vector<RecognisedWord> Lines(const std::vector<std::string>& texts) {
    // Every word's box is 10 pixels high and 8 pixels per byte of text, so a two-character Chinese
    // word is 48 wide. The third field is the line index. For example, {"mail", "x"} puts "mail"
    // at 0 with width 32 and "x" at 40.
    std::vector<RecognisedWord> words;
    int32_t line = 0, x = 0;
    for (const std::string& text : texts) {
        // Line-break markers start a new line and are not themselves words.
        if (text == "\n") {
            ++line;
            x = 0;
            continue;
        }
        const auto width = int32_t(text.size()) * 8;
        words.push_back({text, {x, line * 20, width, 10}, line});
        x += width + 8;
    }
    return words;
}

}  // namespace

TEST(TextPatterns, EachPatternCoversTheWordsItsMatchesTouchOneBoxPerLine) {
    struct Case {
        const char* what;
        TextPattern pattern;
        std::string custom;
        std::vector<std::string> words;
        std::vector<PictureArea> areas;
    };
    // The expected boxes follow the layout of Lines. A match covers the whole word it touches,
    // including surrounding punctuation, as the "(ann+tag@...)." case shows. A match over several
    // words on one line gives a single box: "Project ORION" is 13 characters wide at x 32. "x*"
    // matches only empty text, which gives no box.
    const Case cases[] = {
        {"an address among words",
         TextPattern::EmailAddress,
         "",
         {"mail", "bob.smith@example.co.uk", "today"},
         {{40, 0, 23 * 8, 10}}},
        {"an address with punctuation after it",
         TextPattern::EmailAddress,
         "",
         {"(ann+tag@mail.example.org)."},
         {{0, 0, 27 * 8, 10}}},
        {"two addresses on two lines",
         TextPattern::EmailAddress,
         "",
         {"a@b.cd", "\n", "x", "e.f@g-h.io"},
         {{0, 0, 48, 10}, {16, 20, 80, 10}}},
        {"no address without a domain", TextPattern::EmailAddress, "", {"user@localhost", "@example.com"}, {}},
        {"a run of six digits", TextPattern::DigitRun, "", {"code", "123456"}, {{40, 0, 48, 10}}},
        {"a run inside a word", TextPattern::DigitRun, "", {"IBAN:DE89370400440532013000"}, {{0, 0, 27 * 8, 10}}},
        {"five digits and split digits are no run", TextPattern::DigitRun, "", {"12345", "123", "456", "12-3456"}, {}},
        {"the user's expression across words",
         TextPattern::Custom,
         "Project [A-Z]+",
         {"the", "Project", "ORION", "x"},
         {{32, 0, 13 * 8, 10}}},
        {"the user's expression in Chinese",
         TextPattern::Custom,
         "机密",
         {"这是", "机密", "文件"},
         {{6 * 8 + 8, 0, 6 * 8, 10}}},
        {"an expression matching nothing but empty text", TextPattern::Custom, "x*", {"abc"}, {}},
    };
    for (const Case& c : cases) {
        // Every pattern here must compile, including the custom ones, before its areas are
        // compared.
        const std::optional<std::regex> expression = PatternExpression(c.pattern, c.custom);
        ASSERT_TRUE(expression) << c.what;
        EXPECT_EQ(MatchedAreas(Lines(c.words), *expression), c.areas) << c.what;
    }
}

TEST(TextPatterns, AnExpressionThatDoesNotCompileIsRefused) {
    // Each expression that fails to compile must give an empty optional, not throw out of the
    // test.
    for (const char* bad : {"(", "[a-", "a{2,1}", "*x", "(?<name>a)"})
        EXPECT_FALSE(PatternExpression(TextPattern::Custom, bad)) << bad;
    // A well-formed custom expression with repetition counts is accepted.
    EXPECT_TRUE(PatternExpression(TextPattern::Custom, "[0-9]{4}-[0-9]{4}"));
}

TEST(TextOfWords, LinesBreakAndOnlyWordsOfSpacedScriptsGetASpaceBetweenThem) {
    // Words on one line are joined with a space, and each new line starts after a newline.
    EXPECT_EQ(TextOfWords(Lines({"Hello", "world", "\n", "second", "line"})), "Hello world\nsecond line");
    // No space is put between two Chinese words. A space is put on each side of a Latin word, even
    // after Chinese punctuation.
    EXPECT_EQ(TextOfWords(Lines({"今天", "天气", "很好，", "OK", "好"})), "今天天气很好， OK 好");
    // Full-width letters and brackets count as unspaced script.
    EXPECT_EQ(TextOfWords(Lines({"ＡＢ", "（注）"})), "ＡＢ（注）");
    EXPECT_EQ(TextOfWords({}), "");
}
