/*
 * Keeps the single table that ties each mark tool to its stored name, translatable label and
 * choosing key, and looks tools up in it by value or by key. The table is built on first use and
 * lives for the rest of the run, so the references and pointers handed out stay valid.
 */
#include "app/MarkTools.h"

#include <algorithm>

// A function-local static, constructed once on the first call.
const std::vector<MarkToolEntry>& MarkToolTable() {
    static const std::vector<MarkToolEntry> table = {
        {MarkTool::Select, "select", QT_TRANSLATE_NOOP("Grabora", "选择"), 'V'},
        {MarkTool::Arrow, "arrow", QT_TRANSLATE_NOOP("Grabora", "箭头"), 'A'},
        {MarkTool::Line, "line", QT_TRANSLATE_NOOP("Grabora", "直线"), 'L'},
        {MarkTool::Rectangle, "rectangle", QT_TRANSLATE_NOOP("Grabora", "矩形"), 'R'},
        {MarkTool::Ellipse, "ellipse", QT_TRANSLATE_NOOP("Grabora", "椭圆"), 'E'},
        {MarkTool::Pen, "pen", QT_TRANSLATE_NOOP("Grabora", "画笔"), 'P'},
        {MarkTool::Highlighter, "highlight", QT_TRANSLATE_NOOP("Grabora", "荧光笔"), 'H'},
        {MarkTool::Text, "text", QT_TRANSLATE_NOOP("Grabora", "文本"), 'T'},
        {MarkTool::Step, "step", QT_TRANSLATE_NOOP("Grabora", "步骤编号"), 'N'},
        {MarkTool::Redact, "redact", QT_TRANSLATE_NOOP("Grabora", "涂黑"), 'B'},
        {MarkTool::Pixelate, "pixelate", QT_TRANSLATE_NOOP("Grabora", "马赛克"), 'M'},
    };
    return table;
}

// The search result is dereferenced unchecked, so every MarkTool value passed here must have a row
// in the table.
const MarkToolEntry& MarkToolEntryOf(MarkTool tool) {
    return *std::find_if(MarkToolTable().begin(), MarkToolTable().end(),
                         [tool](const MarkToolEntry& entry) { return entry.tool == tool; });
}

const MarkToolEntry* MarkToolOfKey(int qtKey) {
    // Qt reports letters as their upper-case code whatever the shift state.
    const auto found = std::find_if(MarkToolTable().begin(), MarkToolTable().end(),
                                    [qtKey](const MarkToolEntry& entry) { return entry.key == qtKey; });
    // A match points into the static table, so the pointer stays valid; a key with no row gives
    // nullptr.
    return found == MarkToolTable().end() ? nullptr : &*found;
}
