// The markup file from arbitrary bytes: refused with a message or read whole, never a crash; a
// file that reads writes back to the same markup, and its area marks draw inside the picture.
#include "markup/MarkupDrawing.h"
#include "markup/MarkupFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MarkupReadResult read = ParseMarkup(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!read.markup) {
        if (read.message.empty()) std::abort();
        return 0;
    }
    MarkupReadResult again = ParseMarkup(MarkupText(*read.markup), "again.json");
    if (!again.markup || !(*again.markup == *read.markup)) std::abort();

    Markup areas;
    for (const MarkupItem& item : read.markup->items)
        if (std::holds_alternative<RedactMark>(item) || std::holds_alternative<HighlightMark>(item) ||
            std::holds_alternative<PixelateMark>(item))
            areas.items.push_back(item);
    RgbImage picture = MakeRgbImage(17, 13);
    DrawMarkup(picture, areas, nullptr);
    return 0;
}
