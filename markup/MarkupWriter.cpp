/*
 * Turns a Markup into JSON text that MarkupReader accepts, with a version and an items list that
 * holds one item object per line, and writes it to a file. MarkupText visits each item with
 * ItemText, which picks the type name and writes the item's fields through ItemLine's chained
 * calls. ItemLine appends each field's already formed JSON value to one string and closes the
 * object in Done. WriteMarkupFile passes the whole text to ReplaceFileContents and returns what
 * that returns.
 */
#include "markup/JsonValue.h"
#include "markup/MarkupFile.h"
#include "settings/FileReplacement.h"

#include <cstdio>

namespace {
// One item's fields, written as `"name": value` after its type.
class ItemLine {
public:
    // The type comes first in every item, and every later field is appended after a comma.
    explicit ItemLine(const char* type) : text_("{\"type\": " + JsonQuoted(type)) {}

    // The value is inserted as given, so a string value must already be quoted with JsonQuoted.
    ItemLine& Raw(const char* name, const std::string& value) {
        text_ += std::string(", \"") + name + "\": " + value;
        return *this;
    }
    ItemLine& Whole(const char* name, int32_t value) { return Raw(name, std::to_string(value)); }
    ItemLine& Point(const char* name, MarkPoint point) { return Raw(name, PointText(point)); }
    ItemLine& Area(const MarkArea& area) {
        return Whole("x", area.x).Whole("y", area.y).Whole("width", area.width).Whole("height", area.height);
    }
    ItemLine& Colour(MarkColour colour) {
        // Eight characters hold '#', six hex digits and the terminator; for example, (26, 43, 60)
        // gives "#1a2b3c".
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
        return Raw("color", JsonQuoted(text));
    }
    std::string Done() const { return text_ + "}"; }

    static std::string PointText(MarkPoint point) {
        return "[" + std::to_string(point.x) + ", " + std::to_string(point.y) + "]";
    }

private:
    std::string text_;
};

struct ItemText {
    std::string operator()(const ShapeMark& shape) const {
        // Line is written even for filled shapes; the reader checks it whenever it is present.
        return ItemLine(shape.kind == ShapeMark::Kind::Rectangle ? "rectangle" : "ellipse")
            .Area(shape.area)
            .Colour(shape.colour)
            .Whole("line", shape.line)
            .Raw("fill", shape.fill ? "true" : "false")
            .Done();
    }
    std::string operator()(const StrokeMark& stroke) const {
        return ItemLine(stroke.kind == StrokeMark::Kind::Line ? "line" : "arrow")
            .Point("from", stroke.from)
            .Point("to", stroke.to)
            .Colour(stroke.colour)
            .Whole("line", stroke.line)
            .Done();
    }
    std::string operator()(const PenMark& pen) const {
        std::string points = "[";
        for (const MarkPoint& point : pen.points)
            points += (points.size() > 1 ? ", " : "") + ItemLine::PointText(point);
        return ItemLine("pen").Raw("points", points + "]").Colour(pen.colour).Whole("line", pen.line).Done();
    }
    std::string operator()(const HighlightMark& mark) const {
        return ItemLine("highlight").Area(mark.area).Colour(mark.colour).Done();
    }
    std::string operator()(const TextMark& text) const {
        return ItemLine("text")
            .Whole("x", text.at.x)
            .Whole("y", text.at.y)
            .Raw("text", JsonQuoted(text.text))
            .Whole("size", text.size)
            .Colour(text.colour)
            .Raw("font", JsonQuoted(text.font))
            .Done();
    }
    std::string operator()(const StepMark& step) const {
        return ItemLine("step")
            .Whole("x", step.at.x)
            .Whole("y", step.at.y)
            .Whole("number", step.number)
            .Colour(step.colour)
            .Whole("size", step.size)
            .Done();
    }
    std::string operator()(const RedactMark& mark) const {
        return ItemLine("redact").Area(mark.area).Colour(mark.colour).Done();
    }
    std::string operator()(const PixelateMark& mark) const {
        return ItemLine("pixelate").Area(mark.area).Whole("block", mark.block).Done();
    }
};
}  // namespace

std::string MarkupText(const Markup& markup) {
    std::string text = "{\n  \"version\": " + std::to_string(kMarkupVersion) + ",\n  \"items\": [";
    for (size_t i = 0; i < markup.items.size(); ++i)
        text += std::string(i ? "," : "") + "\n    " + std::visit(ItemText(), markup.items[i]);
    // An empty list closes on the same line, giving "items": [].
    return text + (markup.items.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string WriteMarkupFile(const std::string& path, const Markup& markup) {
    return ReplaceFileContents(path, MarkupText(markup));
}
