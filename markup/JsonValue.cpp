/*
 * Parses JSON text into a JsonValue tree by recursive descent, and writes strings back out as
 * quoted JSON. JsonParser holds one cursor, at_, which every helper moves forward. A helper
 * returns false at the first byte it cannot accept and leaves the cursor there, so FaultPlace,
 * called after a failed Document, turns that cursor into a line and column. Value picks Object,
 * Array, String, Word or Number from the next byte, and Object and Array call Value back one level
 * deeper. Strings are checked as UTF-8 and their escapes are decoded into UTF-8.
 */
#include "markup/JsonValue.h"

#include <cstdint>

namespace {
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    // The text must hold exactly one value with only whitespace around it, so "1 2" fails at the
    // second value.
    std::optional<JsonValue> Document() {
        JsonValue value;
        SkipSpace();
        if (!Value(value, 0)) return std::nullopt;
        SkipSpace();
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

    JsonFault FaultPlace() const {
        JsonFault fault;
        for (size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++fault.line;
                fault.column = 1;
            } else {
                ++fault.column;
            }
        }
        return fault;
    }

private:
    bool More() const { return at_ < text_.size(); }
    char Peek() const { return More() ? text_[at_] : '\0'; }

    void SkipSpace() {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
    }

    bool Take(char c) {
        // Past the end Peek gives '\0', so the More check keeps Take('\0') from succeeding there.
        if (Peek() != c || !More()) return false;
        ++at_;
        return true;
    }

    bool Word(std::string_view word) {
        // substr is cut short at the end of the text, so a truncated "tru" compares unequal and
        // fails without reading past the end.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        // For 'f' and 'n' the fresh value's defaults supply boolean false and kind Null. Any other
        // byte is tried as a number, which fails when no digit comes, so a stray character is
        // refused there.
        switch (Peek()) {
            case '{': return Object(value, depth + 1);
            case '[': return Array(value, depth + 1);
            case '"': value.kind = JsonValue::Kind::String; return String(value.text);
            case 't':
                value.kind = JsonValue::Kind::Boolean;
                value.boolean = true;
                return Word("true");
            case 'f': value.kind = JsonValue::Kind::Boolean; return Word("false");
            case 'n': return Word("null");
            default: value.kind = JsonValue::Kind::Number; return Number(value.text);
        }
    }

    // Called with the cursor on '{'. Members keep file order, and duplicate names are all kept.
    // After a comma a quoted name is required, so "{"a":1,}" fails.
    bool Object(JsonValue& value, int depth) {
        // Document starts at depth 0 and each bracket adds one, so with a limit of 32 the 33rd
        // nested bracket is refused before any deeper call, which bounds the recursion.
        if (depth > kJsonDepthLimit) return false;
        value.kind = JsonValue::Kind::Object;
        ++at_;
        SkipSpace();
        if (Take('}')) return true;
        do {
            SkipSpace();
            std::pair<std::string, JsonValue> member;
            if (Peek() != '"' || !String(member.first)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            if (!Value(member.second, depth)) return false;
            value.members.push_back(std::move(member));
            SkipSpace();
        } while (Take(','));
        return Take('}');
    }

    // "[1,]" hands ']' to Value, which tries it as a number and fails.
    bool Array(JsonValue& value, int depth) {
        if (depth > kJsonDepthLimit) return false;
        value.kind = JsonValue::Kind::Array;
        ++at_;
        SkipSpace();
        if (Take(']')) return true;
        do {
            SkipSpace();
            JsonValue element;
            if (!Value(element, depth)) return false;
            value.elements.push_back(std::move(element));
            SkipSpace();
        } while (Take(','));
        return Take(']');
    }

    bool Digits() {
        const size_t start = at_;
        while (More() && Peek() >= '0' && Peek() <= '9') ++at_;
        return at_ > start;
    }

    // Keeps the number's text as written, without converting it. "-01", "1." and "1e" fail, and
    // "0.5e+3" is accepted.
    bool Number(std::string& out) {
        const size_t start = at_;
        Take('-');
        if (Take('0')) {
            if (Peek() >= '0' && Peek() <= '9') return false;  // no leading zeros
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) return false;
        if (Take('e') || Take('E')) {
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        out.assign(text_.substr(start, at_ - start));
        return true;
    }

    // Reads exactly four hex digits in either case. With fewer than four bytes left it fails
    // before reading any.
    std::optional<uint32_t> Hex4() {
        if (text_.size() - at_ < 4) return std::nullopt;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= uint32_t(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= uint32_t(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= uint32_t(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
        }
        return value;
    }

    // \uXXXX, with a surrogate pair as one character; lone surrogates are refused.
    bool Escaped(std::string& out) {
        std::optional<uint32_t> code = Hex4();
        // A low surrogate that comes first is refused.
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (!Word("\\u")) return false;
            std::optional<uint32_t> low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        AppendUtf8(out, *code);
        return true;
    }

    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    // One well-formed UTF-8 character of two to four bytes (no overlong forms, no surrogates).
    bool Utf8Character(std::string& out) {
        // The lead byte fixes the length and the smallest code that length may hold. Leads C0, C1
        // and F5 to FF are refused at once, and an overlong form such as E0 80 80 fails the check
        // against smallest. Accepted bytes are copied as they stand.
        const auto lead = uint8_t(text_[at_]);
        size_t length = 0;
        uint32_t code = 0;
        uint32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (text_.size() - at_ < length) return false;
        for (size_t i = 1; i < length; ++i) {
            const auto next = uint8_t(text_[at_ + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out.append(text_.substr(at_, length));
        at_ += length;
        return true;
    }

    // Called on the opening quote. It fails on an unclosed string, a raw byte below 0x20, bad
    // UTF-8 or an unknown escape.
    bool String(std::string& out) {
        ++at_;  // the opening quote
        while (More()) {
            const auto c = uint8_t(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                // Utf8Character advances the cursor itself, so this branch skips the ++at_ below.
                if (!Utf8Character(out)) return false;
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += char(c);
                continue;
            }
            if (!More()) return false;
            const char escape = text_[at_++];
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u':
                    if (!Escaped(out)) return false;
                    break;
                default: return false;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
};
}  // namespace

// Linear scan in file order, so with duplicate names the first one wins.
const JsonValue* JsonValue::Member(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, JsonFault& fault) {
    JsonParser parser(text);
    std::optional<JsonValue> value = parser.Document();
    // fault is written only when parsing fails; on success it keeps whatever the caller put there.
    if (!value) fault = parser.FaultPlace();
    return value;
}

std::string JsonQuoted(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (uint8_t(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[uint8_t(c) >> 4];
                    out += kHex[uint8_t(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}
