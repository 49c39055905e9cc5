// The recognition module as the programs load it, reading pictures of text drawn by Qt in the
// fonts the system has: English and simplified Chinese at screen sizes, read within a small
// character error rate, with word boxes where the words were drawn.

#include "ocr/TextPatterns.h"
#include "platform/TextRecogniserLoader.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// White border in pixels around the text. The last area in the empty-area test is a square kMargin
// - 2 wide at the corner, so it lies inside the border and holds no ink.
constexpr int kMargin = 12;
// At most 5 edits per 100 non-space characters of the expected text.
constexpr double kMostCharacterErrors = 0.05;

struct DrawnText {
    RgbImage picture;
    // Each rectangle starts at the line's top-left corner and spans its advance width and the
    // font's full height, ascent plus descent.
    std::vector<QRect> lines;  // where each line's characters were drawn
};

// Black lines of text on white, `size` pixels high, in `family`.
DrawnText Draw(const QStringList& lines, const QString& family, int size) {
    // The picture is as wide as the widest line plus both margins.
    QFont font(family);
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    // Half a line's height of white is left between lines, so the lines stay separate. For
    // example, a font height of 16 gives 24 pixels per line.
    const int lineHeight = metrics.height() * 3 / 2;
    QImage image(width + 2 * kMargin, int(lines.size()) * lineHeight + 2 * kMargin, QImage::Format_RGB888);
    image.fill(Qt::white);
    DrawnText drawn;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        const QPoint origin(kMargin, kMargin + i * lineHeight);
        // drawText places the baseline, so the origin is moved down by the ascent to put the
        // line's top at origin.
        painter.drawText(origin + QPoint(0, metrics.ascent()), lines[i]);
        drawn.lines.push_back(QRect(origin, QSize(metrics.horizontalAdvance(lines[i]), metrics.height())));
    }
    painter.end();
    // Both images hold 3 bytes a pixel. Each scan line is copied into the matching row of the
    // picture.
    drawn.picture = MakeRgbImage(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(drawn.picture.row(y), image.constScanLine(y), drawn.picture.stride());
    return drawn;
}

// Edits (insertions, deletions, substitutions) from one text to the other, whitespace left out:
// Chinese is written without spaces, and where the reader puts them is no error of its reading.
size_t CharacterEdits(const QString& expected, const QString& read) {
    // Levenshtein distance over code points, since toUcs4 counts a character outside the Basic
    // Multilingual Plane once. Only two rows of the table are kept: previous[j] is the distance
    // from the first i-1 kept characters of a to the first j of b. For example, "ab" against "ac"
    // gives 1. If a is empty the loop never runs and the result is b's length.
    const auto characters = [](const QString& text) {
        std::vector<char32_t> kept;
        for (char32_t c : text.toUcs4())
            if (!QChar::isSpace(c)) kept.push_back(c);
        return kept;
    };
    const std::vector<char32_t> a = characters(expected), b = characters(read);
    std::vector<size_t> previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
        // After the swap, previous holds row i. So once the loop ends, previous holds the last
        // row.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// Counts non-space UTF-16 units, which differs from CharacterEdits only for characters outside the
// Basic Multilingual Plane. The expected texts here have none.
size_t CharacterCount(const QString& text) {
    return size_t(std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); }));
}

// The recogniser is loaded once for the whole suite. If loading fails, the suite's setup assertion
// fails and the message says why.
class Recognition : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fixture owns the raw pointer; TearDownTestSuite deletes it.
        loaded_ = new LoadedRecogniser(LoadTextRecogniser());
        ASSERT_TRUE(loaded_->recogniser) << loaded_->message;
    }
    static void TearDownTestSuite() {
        delete loaded_;
        loaded_ = nullptr;
    }
    static RecognitionResult Read(const RgbImage& picture, const std::string& languages) {
        // The area is the whole picture.
        return loaded_->recogniser->Recognise(picture, {0, 0, picture.width, picture.height}, languages);
    }
    static LoadedRecogniser* loaded_;
};
LoadedRecogniser* Recognition::loaded_ = nullptr;

}  // namespace

TEST_F(Recognition, TextAtScreenSizesIsReadWithinTheErrorRate) {
    struct Case {
        QStringList lines;
        const char* family;
        int size;
        const char* languages;
    };
    const QStringList english = {"The quick brown fox jumps over the lazy dog.",
                                 "Invoice 48213 was sent to billing@example.com on Monday."};
    const QStringList chinese = {"今天天气很好，我们去公园散步。", "请把识别出的文字复制到剪贴板。"};
    // The languages are joined with '+'. The mixed cases read one script with both models loaded.
    const Case cases[] = {
        {english, "Liberation Sans", 11, "eng"},
        {english, "Liberation Sans", 14, "eng"},
        {english, "Liberation Serif", 20, "eng"},
        {english, "Liberation Mono", 13, "eng+chi_sim"},
        {chinese, "WenQuanYi Micro Hei", 14, "chi_sim"},
        {chinese, "WenQuanYi Micro Hei", 22, "chi_sim"},
        {{"Grabora 截图工具 version 2", "保存到 report.png 文件"}, "WenQuanYi Micro Hei", 16, "eng+chi_sim"},
    };
    for (const Case& c : cases) {
        const QString expected = c.lines.join('\n');
        const DrawnText drawn = Draw(c.lines, c.family, c.size);
        const RecognitionResult result = Read(drawn.picture, c.languages);
        ASSERT_EQ(result.failure, RecognitionFailure::None);
        const QString read = QString::fromStdString(TextOfWords(result.words));
        // Edits divided by expected characters. For example, 3 edits over 60 characters gives
        // 0.05, which is just within the limit.
        const double rate = double(CharacterEdits(expected, read)) / double(CharacterCount(expected));
        EXPECT_LE(rate, kMostCharacterErrors) << c.family << " " << c.size << " px: read\n"
                                              << read.toStdString() << "\nexpected\n"
                                              << expected.toStdString();
        // The read text must break into as many lines as were drawn: one newline fewer than the
        // number of lines.
        EXPECT_EQ(read.count('\n'), c.lines.size() - 1) << "one line of text for each line drawn";
    }
}

TEST_F(Recognition, TheBoxOfAMatchCoversWhereItsTextWasDrawnAndAnAreaReadsOnlyItsPart) {
    const QString before = "Write to ";
    const QString address = "carol.jones@example.org";
    // Only the second line holds an address, so the pattern must match exactly once.
    const DrawnText drawn = Draw({"Nothing to hide here.", before + address + " today"}, "Liberation Sans", 14);
    const RecognitionResult result = Read(drawn.picture, "eng");
    const std::vector<PictureArea> areas =
        MatchedAreas(result.words, *PatternExpression(TextPattern::EmailAddress, ""));
    ASSERT_EQ(areas.size(), 1u) << TextOfWords(result.words);

    QFont font("Liberation Sans");
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const QRect line = drawn.lines[1];
    // Where the address was drawn: it starts one prefix advance to the right of the line's left
    // edge.
    const QRect drawnAddress(line.left() + metrics.horizontalAdvance(before), line.top(),
                             metrics.horizontalAdvance(address), line.height());
    const QRect box(areas[0].x, areas[0].y, areas[0].width, areas[0].height);
    // The box holds the address's ink (the font's cell is wider than its letters by a pixel or
    // two) and keeps to its line.
    EXPECT_LE(box.left(), drawnAddress.left() + 2);
    EXPECT_GE(box.right(), drawnAddress.right() - 2);
    EXPECT_GE(box.top(), line.top() - 2);
    EXPECT_LE(box.bottom(), line.bottom() + 2);
    // The box must end before the advance of " t" past the address, so it does not reach into the
    // next word.
    EXPECT_LT(box.right(), drawnAddress.right() + metrics.horizontalAdvance(" t")) << "the next word is not covered";

    // Only the second line, by its area: its words, in the whole picture's coordinates.
    const PictureArea secondLine{0, line.top() - 4, drawn.picture.width, line.height() + 8};
    const RecognitionResult part = loaded_->recogniser->Recognise(drawn.picture, secondLine, "eng");
    EXPECT_EQ(TextOfWords(part.words), (before + address + " today").toStdString());
    ASSERT_FALSE(part.words.empty());
    // Word boxes stay in the whole picture's coordinates. The first word starts within 3 pixels of
    // the line's left edge.
    EXPECT_NEAR(part.words.front().box.x, line.left(), 3);
    // Its box is centred vertically in the line, within 4 pixels.
    EXPECT_NEAR(part.words.front().box.y, line.top() + (line.height() - part.words.front().box.height) / 2, 4);
}

TEST_F(Recognition, AnAreaOutsideThePictureOrWithoutTextGivesNoWords) {
    const DrawnText drawn = Draw({"Text"}, "Liberation Sans", 14);
    // The areas are: wholly above and to the left of the picture, starting at its right edge,
    // empty, and inside the top-left margin. Each must read without failure and give no words.
    for (const PictureArea area : {PictureArea{-50, -50, 40, 40}, PictureArea{drawn.picture.width, 0, 10, 10},
                                   PictureArea{0, 0, 0, 0}, PictureArea{0, 0, kMargin - 2, kMargin - 2}}) {
        const RecognitionResult result = loaded_->recogniser->Recognise(drawn.picture, area, "eng");
        EXPECT_EQ(result.failure, RecognitionFailure::None);
        EXPECT_TRUE(result.words.empty()) << area.x << "," << area.y << " " << TextOfWords(result.words);
    }
}

TEST(RecognitionModule, AModuleThatIsMissingOrOfAnotherKindIsNamedInTheMessage) {
    // A module that cannot be found must be named in the message, together with the build
    // directory that was searched.
    const LoadedRecogniser missing = LoadTextRecogniser("libgrabora-no-such-module.so");
    EXPECT_FALSE(missing.recogniser);
    EXPECT_NE(missing.message.find("libgrabora-no-such-module.so"), std::string::npos) << missing.message;
    EXPECT_NE(missing.message.find(GRABORA_BUILD_DIR), std::string::npos) << "it says where it looked";

    // Loading the text module's own file through this loader must fail, and the message must give
    // its full path in the build directory.
    const LoadedRecogniser other = LoadTextRecogniser(GRABORA_TEXT_MODULE_NAME);
    EXPECT_FALSE(other.recogniser);
    EXPECT_NE(other.message.find(std::string(GRABORA_BUILD_DIR) + "/" + GRABORA_TEXT_MODULE_NAME), std::string::npos)
        << other.message;
}

int main(int argc, char** argv) {
    // Fonts without a display; each reading on one thread keeps the two cores for the other tests.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("OMP_THREAD_LIMIT", "1", 1);
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
