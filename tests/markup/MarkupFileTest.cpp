// The markup file: what the strict reader refuses and how it says so, and a written file read
// back as it was.

#include "markup/MarkupFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Parses the text under the name "marks.json", fails the test if a markup came back anyway, and
// returns the message so the caller can check its wording.
std::string Refusal(const std::string& text) {
    MarkupReadResult read = ParseMarkup(text, "marks.json");
    EXPECT_FALSE(read.markup) << text;
    return read.message;
}

// The argument may hold several comma-separated items. For example, "3" gives {"version": 1,
// "items": [3]}.
std::string WithItem(const std::string& item) {
    return R"({"version": 1, "items": [)" + item + "]}";
}
}  // namespace

// Each case pairs a refused text with a fragment its message must contain. The first group is JSON
// syntax: trailing text, a trailing comma, a leading zero, an invalid UTF-8 byte, a lone surrogate
// escape and 40 levels of nesting. Then come the document's shape, version and fields, and then
// each item's fields. An item's message names its 1-based index and, once its type has been read,
// that type.
TEST(MarkupFileTest, RefusesABrokenFileNamingTheFileTheItemAndTheField) {
    // Every rectangle field except "line", so a case can append just the field under test or leave
    // "line" out to see it reported missing.
    const std::string rectangle = R"("type": "rectangle", "x": 1, "y": 2, "width": 3, "height": 4, "color": "#ff0000")";
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "第 1 行第 1 列"},
        {"{\"version\": 1,\n \"items\": [,]}", "第 2 行第 12 列"},
        {R"({"version": 1, "items": []} x)", "JSON"},
        {R"({"version": 1, "items": [], })", "JSON"},
        {R"({"version": 01, "items": []})", "JSON"},
        {"{\"version\": 1, \"items\": [], \"n\": \"\xff\"}", "JSON"},
        {R"({"version": 1, "items": [], "n": "\ud800"})", "JSON"},
        {std::string(40, '[') + std::string(40, ']'), "JSON"},
        {"[]", "应为对象"},
        {R"({"items": []})", "字段“version”: 缺少"},
        {R"({"version": 2, "items": []})", "无法读取版本 2"},
        {R"({"version": "1", "items": []})", "无法读取版本 \"1\""},
        {R"({"version": 1})", "字段“items”: 缺少"},
        {R"({"version": 1, "items": {}})", "字段“items”: 应为列表"},
        {R"({"version": 1, "items": [], "extra": 0})", "字段“extra”: 不是已知的字段"},
        {R"({"version": 1, "version": 1, "items": []})", "字段“version”: 出现了两次"},
        {WithItem("3"), "第 1 项: 应为对象"},
        {WithItem(R"({"x": 1})"), "第 1 项: 字段“type”: 缺少"},
        {WithItem(R"({"type": 7})"), "第 1 项: 字段“type”: 应为文本"},
        {WithItem(R"({"type": "circle"})"), "第 1 项: 字段“type”: “circle”不是已知的标记类型"},
        {WithItem(R"({"type": "rectangle", "x": 1})"), "第 1 项（rectangle）: 字段“y”: 缺少"},
        {WithItem("{" + rectangle + "}"), "第 1 项（rectangle）: 字段“line”: 缺少"},
        {WithItem("{" + rectangle + R"(, "line": 0})"), "字段“line”: 应为 1 到 200 的整数"},
        {WithItem("{" + rectangle + R"(, "line": 201})"), "字段“line”: 应为 1 到 200 的整数"},
        {WithItem("{" + rectangle + R"(, "line": 2.5})"), "字段“line”: 应为 1 到 200 的整数"},
        {WithItem("{" + rectangle + R"(, "line": "2"})"), "字段“line”: 应为 1 到 200 的整数"},
        {WithItem("{" + rectangle + R"(, "line": 99999999999999999999})"), "字段“line”: 应为 1 到 200 的整数"},
        {WithItem("{" + rectangle + R"(, "line": 1, "fill": 1})"), "字段“fill”: 应为 true 或 false"},
        {WithItem("{" + rectangle + R"(, "line": 1, "dashed": true})"), "字段“dashed”: 不是已知的字段"},
        {WithItem(R"({"type": "redact", "x": 1048577, "y": 0, "width": 1, "height": 1, "color": "#000000"})"),
         "第 1 项（redact）: 字段“x”: 应为 -1048576 到 1048576 的整数"},
        {WithItem(R"({"type": "redact", "x": 0, "y": 0, "width": -1, "height": 1, "color": "#000000"})"),
         "字段“width”: 应为 0 到 2097152 的整数"},
        {WithItem(R"({"type": "redact", "x": 0, "y": 0, "width": 1, "height": 1, "color": "#00000"})"),
         "字段“color”: 应为 #rrggbb 形式的颜色"},
        {WithItem(R"({"type": "redact", "x": 0, "y": 0, "width": 1, "height": 1, "color": "red"})"),
         "字段“color”: 应为 #rrggbb 形式的颜色"},
        {WithItem(R"({"type": "pixelate", "x": 0, "y": 0, "width": 1, "height": 1, "block": 1})"),
         "第 1 项（pixelate）: 字段“block”: 应为 2 到 1000 的整数"},
        {WithItem(R"({"type": "arrow", "from": [1], "to": [2, 3], "color": "#000000", "line": 1})"),
         "第 1 项（arrow）: 字段“from”: 应为点 [x, y]"},
        {WithItem(R"({"type": "pen", "points": [], "color": "#000000", "line": 1})"), "字段“points”: 应至少有一个点"},
        {WithItem(R"({"type": "pen", "points": [[1, 2], [3, "4"]], "color": "#000000", "line": 1})"),
         "字段“points”: 第 2 个点: 应为 -1048576 到 1048576 的整数"},
        {WithItem(R"({"type": "text", "x": 0, "y": 0, "text": 5, "size": 10, "color": "#000000"})"),
         "第 1 项（text）: 字段“text”: 应为文本"},
        {WithItem(R"({"type": "text", "x": 0, "y": 0, "text": "a", "size": 1001, "color": "#000000"})"),
         "字段“size”: 应为 1 到 1000 的整数"},
        {WithItem(R"({"type": "text", "x": 0, "y": 0, "text": "a", "size": 9, "color": "#000000", "font": "x)" +
                  std::string(300, 'x') + "\"}"),
         "字段“font”: 超过 256 字节"},
        {WithItem(R"({"type": "step", "x": 0, "y": 0, "number": -1, "color": "#000000"})"),
         "第 1 项（step）: 字段“number”: 应为 0 到 999999 的整数"},
        {WithItem(R"({"type": "highlight", "x": 0, "y": 0, "width": 1, "height": 1, "color": "#000000"}, 4)"),
         "第 2 项: 应为对象"},
        {std::string(kMarkupFileLimit + 1, ' '), "标注文件大于 4194304 字节"},
    };
    // The last case is one byte over kMarkupFileLimit, so the failure output shows at most 200
    // characters of the text.
    for (const auto& c : cases) {
        const std::string message = Refusal(c.text);
        // rfind with position 0 can only match at the start, so this checks that every message
        // begins with the file name and ": ".
        EXPECT_EQ(message.rfind("marks.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.text.substr(0, 200) << "\n" << message;
    }
}

// One point plus kMarkupPointLimit more gives one point past the limit.
TEST(MarkupFileTest, RefusesMorePointsOrItemsThanTheLimits) {
    std::string points = "[0, 0]";
    for (size_t i = 0; i < kMarkupPointLimit; ++i) points += ",[0,0]";
    EXPECT_NE(Refusal(WithItem(R"({"type": "pen", "color": "#000000", "line": 1, "points": [)" + points + "]}"))
                  .find("字段“points”: 点超过 100000 个"),
              std::string::npos);
    // Each item here is a bare 0, not an object. The expected count message therefore shows that
    // the item count is checked before any item is looked at; otherwise the message would report
    // item 1 as not an object.
    std::string items = "0";
    for (size_t i = 0; i < kMarkupItemLimit; ++i) items += ",0";
    EXPECT_NE(Refusal(WithItem(items)).find("字段“items”: 标记超过 100000 个"), std::string::npos);
}

// A missing file's message is the path, a fixed text and the system's reason in parentheses.
TEST(MarkupFileTest, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    TempDir dir;
    MarkupReadResult missing = ReadMarkupFile(dir.file("none.json"));
    EXPECT_FALSE(missing.markup);
    EXPECT_EQ(missing.message, dir.file("none.json") + ": 无法读取标注文件 (No such file or directory)");
    // A directory is refused as well, but only the prefix up to the opening parenthesis is
    // compared, because its reason is not pinned down here.
    MarkupReadResult folder = ReadMarkupFile(dir.path());
    EXPECT_FALSE(folder.markup);
    EXPECT_EQ(folder.message.rfind(dir.path() + ": 无法读取标注文件 (", 0), 0u) << folder.message;
}

TEST(MarkupFileTest, AWrittenMarkupReadsBackEqual) {
    Markup markup;
    markup.items = {
        ShapeMark{ShapeMark::Kind::Rectangle, {200, 40, 100, 60}, {255, 0, 0}, 3, false},
        ShapeMark{ShapeMark::Kind::Ellipse, {-5, -6, 7, 8}, {1, 2, 3}, 1, true},
        StrokeMark{StrokeMark::Kind::Arrow, {60, 200}, {260, 300}, {0, 255, 0}, 4},
        StrokeMark{StrokeMark::Kind::Line, {-1048576, 1048576}, {0, 0}, {0, 0, 0}, 200},
        PenMark{{{1, 2}, {3, 4}, {5, 6}}, {18, 52, 86}, 5},
        HighlightMark{{0, 0, 2097152, 1}, {255, 255, 0}},
        TextMark{{350, 250}, "两行\n\"quoted\" \\ \t\x01 é 😀", 28, {0, 0, 255}, "Noto Sans CJK SC"},
        TextMark{{0, 0}, "", 1, {0, 0, 0}, ""},
        StepMark{{10, 20}, 12, {208, 32, 32}, kDefaultStepSize},
        RedactMark{{1, 1, 0, 0}, {0, 0, 0}},
        PixelateMark{{3, 4, 50, 60}, 10},
    };
    // The markup is written, read back and written again. Comparing the two texts requires the
    // writer to give the same output for equal markups.
    const std::string text = MarkupText(markup);
    MarkupReadResult read = ParseMarkup(text, "written.json");
    ASSERT_TRUE(read.markup) << read.message << "\n" << text;
    EXPECT_TRUE(*read.markup == markup) << text;
    EXPECT_EQ(MarkupText(*read.markup), text);

    // The text written for an empty markup must parse back to no items.
    MarkupReadResult empty = ParseMarkup(MarkupText(Markup()), "empty.json");
    ASSERT_TRUE(empty.markup) << empty.message;
    EXPECT_TRUE(empty.markup->items.empty());
}

TEST(MarkupFileTest, ReadsTheFieldsAFileMayLeaveOut) {
    MarkupReadResult read = ParseMarkup(
        WithItem(R"({"type": "rectangle", "x": 1, "y": 2, "width": 3, "height": 4, "color": "#AbCdEf", "fill": true},
                    {"type": "step", "x": 5, "y": 6, "number": 7, "color": "#000000"},
                    {"type": "text", "x": 0, "y": 0, "text": "\u4f60\ud83d\ude00", "size": 9, "color": "#000000"})"),
        "short.json");
    ASSERT_TRUE(read.markup) << read.message;
    ASSERT_EQ(read.markup->items.size(), 3u);
    EXPECT_TRUE(read.markup->items[0] ==
                MarkupItem(ShapeMark{ShapeMark::Kind::Rectangle, {1, 2, 3, 4}, {0xab, 0xcd, 0xef}, 1, true}));
    EXPECT_TRUE(read.markup->items[1] == MarkupItem(StepMark{{5, 6}, 7, {0, 0, 0}, kDefaultStepSize}));
    EXPECT_TRUE(read.markup->items[2] == MarkupItem(TextMark{{0, 0}, "你😀", 9, {0, 0, 0}, ""}));
}
