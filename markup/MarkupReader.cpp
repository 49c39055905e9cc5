/*
 * Turns the bytes of a markup file into a Markup, or into one message saying what is wrong and
 * where. ReadMarkupFile reads at most one byte past the size limit and hands the bytes to
 * ParseMarkup, which checks the size, parses the JSON and then runs ReadDocument. ReadDocument and
 * ReadItemAt wrap each JSON object in a Fields, through which every field is taken by name and
 * checked for kind and range; the item's type string picks its reader from kItemReaders. A failed
 * check throws a MarkupFault carrying the item and field place, and ParseMarkup catches it and
 * puts the file name in front, so the first fault ends the read.
 */
#include "codec/FileIo.h"
#include "codec/TextCatalogue.h"
#include "io/FileErrorText.h"
#include "markup/JsonValue.h"
#include "markup/MarkupFile.h"

#include <cerrno>
#include <cstdlib>
#include <set>
#include <utility>

namespace {
// Messages are only marked for translation here and are translated when a fault is reported;
// WithValues fills their %1 and %2 slots.
constexpr const char* kCannotRead = GRABORA_TRANSLATE_NOOP("Grabora", "无法读取标注文件");
constexpr const char* kTooLarge = GRABORA_TRANSLATE_NOOP("Grabora", "标注文件大于 %1 字节");
constexpr const char* kNotJson = GRABORA_TRANSLATE_NOOP("Grabora", "不是有效的 JSON（第 %1 行第 %2 列）");
constexpr const char* kNotObject = GRABORA_TRANSLATE_NOOP("Grabora", "应为对象");
constexpr const char* kNotList = GRABORA_TRANSLATE_NOOP("Grabora", "应为列表");
constexpr const char* kUnknownVersion = GRABORA_TRANSLATE_NOOP("Grabora", "无法读取版本 %1，本程序读取版本 %2");
constexpr const char* kTooManyItems = GRABORA_TRANSLATE_NOOP("Grabora", "标记超过 %1 个");
// Places are chained with Joined, so a fault deep in an item reads as item, then field, then
// point, then the problem.
constexpr const char* kItemPlace = GRABORA_TRANSLATE_NOOP("Grabora", "第 %1 项");
constexpr const char* kTypedItemPlace = GRABORA_TRANSLATE_NOOP("Grabora", "第 %1 项（%2）");
constexpr const char* kFieldPlace = GRABORA_TRANSLATE_NOOP("Grabora", "字段“%1”");
constexpr const char* kPointPlace = GRABORA_TRANSLATE_NOOP("Grabora", "第 %1 个点");
constexpr const char* kMissing = GRABORA_TRANSLATE_NOOP("Grabora", "缺少");
constexpr const char* kTwice = GRABORA_TRANSLATE_NOOP("Grabora", "出现了两次");
constexpr const char* kUnknownField = GRABORA_TRANSLATE_NOOP("Grabora", "不是已知的字段");
constexpr const char* kUnknownType = GRABORA_TRANSLATE_NOOP("Grabora", "“%1”不是已知的标记类型");
constexpr const char* kNotWhole = GRABORA_TRANSLATE_NOOP("Grabora", "应为 %1 到 %2 的整数");
constexpr const char* kNotText = GRABORA_TRANSLATE_NOOP("Grabora", "应为文本");
constexpr const char* kTextTooLong = GRABORA_TRANSLATE_NOOP("Grabora", "超过 %1 字节");
constexpr const char* kNotSwitch = GRABORA_TRANSLATE_NOOP("Grabora", "应为 true 或 false");
constexpr const char* kNotColour = GRABORA_TRANSLATE_NOOP("Grabora", "应为 #rrggbb 形式的颜色");
constexpr const char* kNotPoint = GRABORA_TRANSLATE_NOOP("Grabora", "应为点 [x, y]");
constexpr const char* kNoPoints = GRABORA_TRANSLATE_NOOP("Grabora", "应至少有一个点");
constexpr const char* kTooManyPoints = GRABORA_TRANSLATE_NOOP("Grabora", "点超过 %1 个");

// Widths and heights reach from any coordinate to any other.
constexpr int32_t kSideLimit = 2 * kMarkupCoordinateLimit;

// What is wrong, with where it is (item, field) in front; the file's name is added last.
struct MarkupFault {
    // Already holds the place and the problem joined; ParseMarkup adds the file name in front.
    std::string message;
};

// An empty place, as for the document's own fields, leaves the text bare, so top-level faults get
// no leading separator.
std::string Joined(const std::string& place, const std::string& text) {
    return place.empty() ? text : place + ": " + text;
}

// Throws rather than returns, so any check can stop the whole read at its first fault; only
// ParseMarkup catches it.
[[noreturn]] void Fail(const std::string& place, const std::string& problem) {
    throw MarkupFault{Joined(place, problem)};
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

// A JSON number that is a whole number from low to high; nothing otherwise.
std::optional<int32_t> WholeValue(const JsonValue& value, int32_t low, int32_t high) {
    if (value.kind != JsonValue::Kind::Number) return std::nullopt;
    const std::string& text = value.text;
    // Digits only (ParseJson checked the form); longer numbers are far outside every range.
    if (text.find_first_of(".eE") != std::string::npos || text.size() > 12) return std::nullopt;
    // With at most 12 characters the value is below 10^12 in size, so strtoll cannot overflow and
    // the cast below cannot truncate once the range check passes. Example: "-5" with range -10 to
    // 10 gives -5, while "3.0" and "1e3" were refused above.
    const long long whole = std::strtoll(text.c_str(), nullptr, 10);
    if (whole < low || whole > high) return std::nullopt;
    return int32_t(whole);
}

std::optional<MarkPoint> PointValue(const JsonValue& value) {
    // A point is exactly two whole numbers inside the coordinate range; [1, 2, 3] or [1.5, 2]
    // gives nothing.
    if (value.kind != JsonValue::Kind::Array || value.elements.size() != 2) return std::nullopt;
    std::optional<int32_t> x = WholeValue(value.elements[0], -kMarkupCoordinateLimit, kMarkupCoordinateLimit);
    std::optional<int32_t> y = WholeValue(value.elements[1], -kMarkupCoordinateLimit, kMarkupCoordinateLimit);
    if (!x || !y) return std::nullopt;
    return MarkPoint{*x, *y};
}

// `place` is made only for a fault: a file may hold many points.
template <typename Place>
MarkPoint PointOrFail(const JsonValue& value, Place place) {
    if (std::optional<MarkPoint> point = PointValue(value)) return *point;
    // The shape is checked again only to pick the message: something that is not a pair gets
    // kNotPoint, and a pair with a bad number gets the coordinate range.
    if (value.kind != JsonValue::Kind::Array || value.elements.size() != 2) Fail(place(), Translated(kNotPoint));
    Fail(place(), WithValues(Translated(kNotWhole), {Number(-kMarkupCoordinateLimit), Number(kMarkupCoordinateLimit)}));
}

// Either case is accepted; -1 marks a character that is not hexadecimal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The fields of one object, each taken once by name; what is left over is refused.
class Fields {
public:
    // Keeps a reference to object, so a Fields must not outlive the JsonValue it reads. Duplicates
    // are refused before any field is read, so a lookup by name never has to choose between two
    // values.
    Fields(const JsonValue& object, std::string place) : object_(object), place_(std::move(place)) {
        if (object.kind != JsonValue::Kind::Object) Fail(place_, Translated(kNotObject));
        std::set<std::string> seen;
        for (const auto& member : object.members)
            if (!seen.insert(member.first).second) Fail(FieldPlace(member.first), Translated(kTwice));
    }

    // The name counts as taken even when it is absent, so RefuseOthers complains only about names
    // that no reader asked for.
    const JsonValue* Optional(const char* name) {
        taken_.insert(name);
        return object_.Member(name);
    }

    const JsonValue& Required(const char* name) {
        const JsonValue* value = Optional(name);
        if (!value) Fail(FieldPlace(name), Translated(kMissing));
        return *value;
    }

    // The message names the allowed range; for example, "line": 0 fails with the range 1 to
    // kMarkupLineLimit.
    int32_t Whole(const char* name, int32_t low, int32_t high) {
        std::optional<int32_t> whole = WholeValue(Required(name), low, high);
        if (!whole) Fail(FieldPlace(name), WithValues(Translated(kNotWhole), {Number(low), Number(high)}));
        return *whole;
    }

    int32_t Coordinate(const char* name) { return Whole(name, -kMarkupCoordinateLimit, kMarkupCoordinateLimit); }

    // Braced initialisation evaluates left to right, so faults are reported in the order x, y,
    // width, height.
    MarkArea Area() {
        return {Coordinate("x"), Coordinate("y"), Whole("width", 0, kSideLimit), Whole("height", 0, kSideLimit)};
    }

    MarkPoint Point(const char* name) {
        return PointOrFail(Required(name), [&] { return FieldPlace(name); });
    }

    // Kind, emptiness and count are checked before any point is read, so an oversized list is
    // refused without building it; each point's place is numbered from 1.
    std::vector<MarkPoint> Points(const char* name) {
        const JsonValue& list = Required(name);
        const std::string place = FieldPlace(name);
        if (list.kind != JsonValue::Kind::Array) Fail(place, Translated(kNotList));
        if (list.elements.empty()) Fail(place, Translated(kNoPoints));
        if (list.elements.size() > kMarkupPointLimit)
            Fail(place, WithValues(Translated(kTooManyPoints), {Number(kMarkupPointLimit)}));
        std::vector<MarkPoint> points;
        points.reserve(list.elements.size());
        for (size_t i = 0; i < list.elements.size(); ++i)
            points.push_back(PointOrFail(list.elements[i], [&] {
                return Joined(place, WithValues(Translated(kPointPlace), {Number(int64_t(i) + 1)}));
            }));
        return points;
    }

    std::string Text(const char* name, size_t limit) { return TextOf(Required(name), name, limit); }

    // An absent field gives an empty string, the same result as an empty string given in the file.
    std::string OptionalText(const char* name, size_t limit) {
        const JsonValue* value = Optional(name);
        return value ? TextOf(*value, name, limit) : std::string();
    }

    // Absent means false; a present value must be a JSON boolean, so 0 or "true" are refused.
    bool Switch(const char* name) {
        const JsonValue* value = Optional(name);
        if (!value) return false;
        if (value->kind != JsonValue::Kind::Boolean) Fail(FieldPlace(name), Translated(kNotSwitch));
        return value->boolean;
    }

    // Example: "#1a2B3c" gives digits 1, 10, 2, 11, 3, 12, so red 26, green 43, blue 60.
    MarkColour Colour() {
        const char* name = "color";
        const JsonValue& value = Required(name);
        const std::string& text = value.text;
        int digits[6] = {};
        // The kind is checked first, and && stops the test there, so text is indexed only when it
        // is a seven-character string.
        bool good = value.kind == JsonValue::Kind::String && text.size() == 7 && text[0] == '#';
        for (size_t i = 0; good && i < 6; ++i) good = (digits[i] = HexDigit(text[i + 1])) >= 0;
        if (!good) Fail(FieldPlace(name), Translated(kNotColour));
        return {uint8_t(digits[0] * 16 + digits[1]), uint8_t(digits[2] * 16 + digits[3]),
                uint8_t(digits[4] * 16 + digits[5])};
    }

    // Call after every field was taken: a field the type does not have is a mistake in the file.
    void RefuseOthers() const {
        // Runs in member order, so the first unknown field in the file is the one reported.
        for (const auto& member : object_.members)
            if (!taken_.count(member.first)) Fail(FieldPlace(member.first), Translated(kUnknownField));
    }

    std::string FieldPlace(const std::string& name) const {
        return Joined(place_, WithValues(Translated(kFieldPlace), {name}));
    }

private:
    // The limit is compared with the string's size in bytes.
    std::string TextOf(const JsonValue& value, const char* name, size_t limit) const {
        if (value.kind != JsonValue::Kind::String) Fail(FieldPlace(name), Translated(kNotText));
        if (value.text.size() > limit) Fail(FieldPlace(name), WithValues(Translated(kTextTooLong), {Number(limit)}));
        return value.text;
    }

    const JsonValue& object_;
    std::string place_;
    std::set<std::string> taken_;
};

// The outline width shared by shapes, strokes and pens: a required whole number of at least 1.
int32_t Line(Fields& fields) {
    return fields.Whole("line", 1, kMarkupLineLimit);
}

MarkupItem ReadShape(Fields& fields, ShapeMark::Kind kind) {
    ShapeMark shape;
    shape.kind = kind;
    shape.area = fields.Area();
    shape.colour = fields.Colour();
    // Fill is read before line because whether line is required depends on it; with fill false,
    // line must be present.
    shape.fill = fields.Switch("fill");
    // A filled shape needs no outline width; one given is still checked.
    shape.line = shape.fill && !fields.Optional("line") ? 1 : Line(fields);
    return shape;
}

MarkupItem ReadStroke(Fields& fields, StrokeMark::Kind kind) {
    // Braced initialisation takes from, to, colour and line in that order, which fixes which fault
    // a file with several faults reports.
    return StrokeMark{kind, fields.Point("from"), fields.Point("to"), fields.Colour(), Line(fields)};
}

MarkupItem ReadText(Fields& fields) {
    TextMark text;
    text.at = {fields.Coordinate("x"), fields.Coordinate("y")};
    text.text = fields.Text("text", kMarkupTextLimit);
    text.size = fields.Whole("size", 1, kMarkupTextSizeLimit);
    text.colour = fields.Colour();
    // The font may be left out; MarkupWriter always writes it, even when it is empty.
    text.font = fields.OptionalText("font", kMarkupFontNameLimit);
    return text;
}

MarkupItem ReadStep(Fields& fields) {
    StepMark step;
    step.at = {fields.Coordinate("x"), fields.Coordinate("y")};
    // The number may be 0, unlike the sizes, which start at 1.
    step.number = fields.Whole("number", 0, kMarkupStepNumberLimit);
    step.colour = fields.Colour();
    // A left-out size takes kDefaultStepSize; a given size is checked like a text size.
    step.size = fields.Optional("size") ? fields.Whole("size", 1, kMarkupTextSizeLimit) : kDefaultStepSize;
    return step;
}

using ItemReader = MarkupItem (*)(Fields&);
// The names are the values of the "type" field and match the ones MarkupWriter writes; a new mark
// kind needs an entry here and an ItemText overload there.
const std::pair<const char*, ItemReader> kItemReaders[] = {
    {"rectangle", [](Fields& fields) { return ReadShape(fields, ShapeMark::Kind::Rectangle); }},
    {"ellipse", [](Fields& fields) { return ReadShape(fields, ShapeMark::Kind::Ellipse); }},
    {"line", [](Fields& fields) { return ReadStroke(fields, StrokeMark::Kind::Line); }},
    {"arrow", [](Fields& fields) { return ReadStroke(fields, StrokeMark::Kind::Arrow); }},
    {"pen",
     [](Fields& fields) -> MarkupItem {
         return PenMark{fields.Points("points"), fields.Colour(), Line(fields)};
     }},
    {"highlight",
     [](Fields& fields) -> MarkupItem {
         return HighlightMark{fields.Area(), fields.Colour()};
     }},
    {"text", ReadText},
    {"step", ReadStep},
    {"redact",
     [](Fields& fields) -> MarkupItem {
         return RedactMark{fields.Area(), fields.Colour()};
     }},
    {"pixelate",
     [](Fields& fields) -> MarkupItem {
         return PixelateMark{fields.Area(), fields.Whole("block", 2, kMarkupBlockLimit)};
     }},
};

// The reader of the type named `type`, or null.
ItemReader ReaderOf(const JsonValue* type) {
    // A missing or non-string type gives null, and ReadItemAt then reports the exact fault.
    if (!type || type->kind != JsonValue::Kind::String) return nullptr;
    for (const auto& [name, reader] : kItemReaders)
        if (type->text == name) return reader;
    return nullptr;
}

MarkupItem ReadItemAt(const JsonValue& object, size_t index) {
    const std::string number = Number(int64_t(index) + 1);
    // The type is looked at before the Fields exists, so a known type can be named in the item's
    // place, for example "item 3 (arrow)".
    const JsonValue* type = object.kind == JsonValue::Kind::Object ? object.Member("type") : nullptr;
    const ItemReader reader = ReaderOf(type);
    Fields fields(object, reader ? WithValues(Translated(kTypedItemPlace), {number, type->text})
                                 : WithValues(Translated(kItemPlace), {number}));
    // Taking type through Fields marks it taken and reports it when missing; a non-object item has
    // already failed in the Fields constructor.
    const JsonValue& typeValue = fields.Required("type");
    if (typeValue.kind != JsonValue::Kind::String) Fail(fields.FieldPlace("type"), Translated(kNotText));
    if (!reader) Fail(fields.FieldPlace("type"), WithValues(Translated(kUnknownType), {typeValue.text}));
    MarkupItem item = reader(fields);
    // Leftover fields can only be judged after the reader has taken every field it knows.
    fields.RefuseOthers();
    return item;
}

Markup ReadDocument(const JsonValue& document) {
    Fields fields(document, "");
    const JsonValue& version = fields.Required("version");
    // The version must equal kMarkupVersion exactly; a string version is shown quoted, so the
    // message tells it apart from a number.
    if (!WholeValue(version, kMarkupVersion, kMarkupVersion))
        Fail(fields.FieldPlace("version"),
             WithValues(Translated(kUnknownVersion),
                        {version.kind == JsonValue::Kind::String ? JsonQuoted(version.text) : version.text,
                         Number(kMarkupVersion)}));
    const JsonValue& items = fields.Required("items");
    if (items.kind != JsonValue::Kind::Array) Fail(fields.FieldPlace("items"), Translated(kNotList));
    if (items.elements.size() > kMarkupItemLimit)
        Fail(fields.FieldPlace("items"), WithValues(Translated(kTooManyItems), {Number(kMarkupItemLimit)}));
    // Unknown top-level fields are refused before any item is read, so they are reported ahead of
    // item faults.
    fields.RefuseOthers();
    Markup markup;
    markup.items.reserve(items.elements.size());
    // Items are read in file order, and the first bad one ends the read.
    for (size_t i = 0; i < items.elements.size(); ++i) markup.items.push_back(ReadItemAt(items.elements[i], i));
    return markup;
}
}  // namespace

MarkupReadResult ParseMarkup(std::string_view bytes, const std::string& name) {
    // The size is checked first, so oversized input is never parsed.
    if (bytes.size() > kMarkupFileLimit)
        return {std::nullopt, name + ": " + WithValues(Translated(kTooLarge), {Number(int64_t(kMarkupFileLimit))})};
    JsonFault fault;
    std::optional<JsonValue> document = ParseJson(bytes, fault);
    // JSON faults carry the parser's line and column instead of an item place.
    if (!document)
        return {std::nullopt,
                name + ": " +
                    WithValues(Translated(kNotJson), {Number(int64_t(fault.line)), Number(int64_t(fault.column))})};
    try {
        // An empty message goes with a successful read.
        return {ReadDocument(*document), ""};
    } catch (const MarkupFault& problem) {
        return {std::nullopt, name + ": " + problem.message};
    }
}

MarkupReadResult ReadMarkupFile(const std::string& path) {
    FilePtr file = OpenFile(path, "rb");
    // errno is passed straight from the failed open, so the message can say why the file could not
    // be opened.
    if (!file) return {std::nullopt, FileErrorText(path, Translated(kCannotRead), errno)};
    // One byte over the limit is enough to know the file is too large.
    std::string bytes(kMarkupFileLimit + 1, '\0');
    // A file exactly at the limit reads kMarkupFileLimit bytes and passes; any longer file reads
    // kMarkupFileLimit + 1 bytes, and ParseMarkup refuses it.
    const size_t size = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) return {std::nullopt, FileErrorText(path, Translated(kCannotRead), errno)};
    // Drops the unused zero bytes so they are not parsed as content.
    bytes.resize(size);
    return ParseMarkup(bytes, path);
}
