#include "settings/AnsiText.h"

#include <iconv.h>
#include <cerrno>
#include <memory>

namespace {
struct IconvCloser {
    void operator()(iconv_t* cd) const {
        iconv_close(*cd);
        delete cd;
    }
};
using IconvPtr = std::unique_ptr<iconv_t, IconvCloser>;

IconvPtr OpenConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open's documented failure value is the handle (iconv_t) -1.
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;  // NOLINT(performance-no-int-to-ptr)
    return IconvPtr(new iconv_t(cd));
}

// Converts all of `input`; a sequence the source encoding cannot read is replaced by
// `replacement` (already in the target encoding) when given, else the conversion fails.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& input,
                                   const char* replacement) {
    IconvPtr cd = OpenConverter(to, from);
    if (!cd) return std::nullopt;
    std::string output;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(*cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, size_t(out - buffer));
        if (result != size_t(-1) || errno == E2BIG) continue;
        if (!replacement) return std::nullopt;
        // EILSEQ or an incomplete sequence at the end: replace one unit and go on.
        size_t unit = std::string(from) == "UTF-16LE" ? std::min<size_t>(2, inLeft) : 1;
        output += replacement;
        in += unit;
        inLeft -= unit;
    }
    return output;
}
}  // namespace

std::string GbkToUtf8(const std::string& gbk) {
    return Convert("UTF-8", "GBK", gbk, "\xEF\xBF\xBD").value_or("");
}

std::optional<std::string> Utf8ToGbk(const std::string& utf8) {
    return Convert("GBK", "UTF-8", utf8, nullptr);
}

std::string Utf16LeToUtf8(const std::string& utf16) {
    return Convert("UTF-8", "UTF-16LE", utf16, "\xEF\xBF\xBD").value_or("");
}

std::string Utf8ToUtf16Le(const std::string& utf8) {
    return Convert("UTF-16LE", "UTF-8", utf8, "\xFD\xFF").value_or("");
}
