#pragma once
// Marks drawn over the finished picture (after effects, stamps and caption), in list order, each
// one an object of its own. Coordinates are pixels of the finished picture, origin top-left; a
// mark may reach outside the picture and is clipped when drawn.

#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

struct MarkPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct MarkArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct MarkColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// A rectangle or an ellipse in the box `area`: its outline `line` pixels wide inside the box, or
// the whole box filled.
struct ShapeMark {
    enum class Kind { Rectangle, Ellipse };
    Kind kind = Kind::Rectangle;
    MarkArea area;
    MarkColour colour;
    int32_t line = 1;
    bool fill = false;
};

// A straight line, or an arrow with its head at `to`.
struct StrokeMark {
    enum class Kind { Line, Arrow };
    Kind kind = Kind::Line;
    MarkPoint from;
    MarkPoint to;
    MarkColour colour;
    int32_t line = 1;
};

// A free-hand line through the points, with round ends and joins.
struct PenMark {
    std::vector<MarkPoint> points;
    MarkColour colour;
    int32_t line = 1;
};

// A marker over the area: each channel becomes picture * colour / 255.
struct HighlightMark {
    MarkArea area;
    MarkColour colour;
};

// Lines of text (UTF-8, split at '\n') whose first line's top-left is `at`; `size` is the
// characters' height in pixels, `font` a family name (empty: the default family).
struct TextMark {
    MarkPoint at;
    std::string text;
    int32_t size = 1;
    MarkColour colour;
    std::string font;
};

// A numbered disc `size` pixels across centred on `at`.
struct StepMark {
    MarkPoint at;
    int32_t number = 1;
    MarkColour colour;
    int32_t size = 1;
};

// An opaque box that hides what is under it.
struct RedactMark {
    MarkArea area;
    MarkColour colour;
};

// The area in blocks of block x block pixels from its top-left, each the mean of its pixels
// inside the picture.
struct PixelateMark {
    MarkArea area;
    int32_t block = 2;
};

using MarkupItem =
    std::variant<ShapeMark, StrokeMark, PenMark, HighlightMark, TextMark, StepMark, RedactMark, PixelateMark>;

struct Markup {
    std::vector<MarkupItem> items;  // drawn first to last
};

inline bool operator==(MarkPoint a, MarkPoint b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const MarkArea& a, const MarkArea& b) {
    return std::tie(a.x, a.y, a.width, a.height) == std::tie(b.x, b.y, b.width, b.height);
}
inline bool operator==(MarkColour a, MarkColour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator==(const ShapeMark& a, const ShapeMark& b) {
    return std::tie(a.kind, a.area, a.colour, a.line, a.fill) == std::tie(b.kind, b.area, b.colour, b.line, b.fill);
}
inline bool operator==(const StrokeMark& a, const StrokeMark& b) {
    return std::tie(a.kind, a.from, a.to, a.colour, a.line) == std::tie(b.kind, b.from, b.to, b.colour, b.line);
}
inline bool operator==(const PenMark& a, const PenMark& b) {
    return std::tie(a.points, a.colour, a.line) == std::tie(b.points, b.colour, b.line);
}
inline bool operator==(const HighlightMark& a, const HighlightMark& b) {
    return a.area == b.area && a.colour == b.colour;
}
inline bool operator==(const TextMark& a, const TextMark& b) {
    return std::tie(a.at, a.text, a.size, a.colour, a.font) == std::tie(b.at, b.text, b.size, b.colour, b.font);
}
inline bool operator==(const StepMark& a, const StepMark& b) {
    return std::tie(a.at, a.number, a.colour, a.size) == std::tie(b.at, b.number, b.colour, b.size);
}
inline bool operator==(const RedactMark& a, const RedactMark& b) {
    return a.area == b.area && a.colour == b.colour;
}
inline bool operator==(const PixelateMark& a, const PixelateMark& b) {
    return a.area == b.area && a.block == b.block;
}
inline bool operator==(const Markup& a, const Markup& b) {
    return a.items == b.items;
}
