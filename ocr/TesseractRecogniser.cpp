// The text recogniser over libtesseract, built as the module libgrabora-ocr.so: the programs load it
// only when text is to be read, so the library and its data stay out of their start-up.

#include "ocr/TextRecognition.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>

namespace {

// Screen text is small (10 to 16 pixels high) against the 20 to 40 the recogniser reads best, so
// areas up to this size are read at twice their size.
constexpr int64_t kMostPixelsToMagnify = int64_t(8) << 20;
constexpr int kMagnification = 2;

struct PixDeleter {
    void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPointer = std::unique_ptr<Pix, PixDeleter>;

PictureArea Clipped(const RgbImage& picture, PictureArea area) {
    const int32_t left = std::clamp(area.x, 0, picture.width);
    const int32_t top = std::clamp(area.y, 0, picture.height);
    const auto right = int32_t(std::clamp(int64_t(area.x) + area.width, int64_t(left), int64_t(picture.width)));
    const auto bottom = int32_t(std::clamp(int64_t(area.y) + area.height, int64_t(top), int64_t(picture.height)));
    return {left, top, right - left, bottom - top};
}

// The area as 8-bit grey, which is what the recogniser reads.
PixPointer GreyArea(const RgbImage& picture, const PictureArea& area) {
    PixPointer grey(pixCreate(area.width, area.height, 8));
    if (!grey) return nullptr;
    l_uint32* data = pixGetData(grey.get());
    const l_int32 wordsPerLine = pixGetWpl(grey.get());
    for (int32_t y = 0; y < area.height; ++y) {
        const uint8_t* source = picture.row(area.y + y) + size_t(area.x) * 3;
        l_uint32* line = data + size_t(y) * size_t(wordsPerLine);
        for (int32_t x = 0; x < area.width; ++x, source += 3) {
            const auto luma = l_uint8((source[0] * 77u + source[1] * 150u + source[2] * 29u) >> 8);
            SET_DATA_BYTE(line, x, luma);
        }
    }
    return grey;
}

class TesseractRecogniser final : public TextRecogniser {
public:
    RecognitionResult Recognise(const RgbImage& picture, PictureArea wanted,
                                const std::string& languages) const override {
        RecognitionResult result;
        const PictureArea area = Clipped(picture, wanted);
        if (area.width == 0 || area.height == 0) return result;
        PixPointer grey = GreyArea(picture, area);
        const int scale = int64_t(area.width) * area.height <= kMostPixelsToMagnify ? kMagnification : 1;
        if (grey && scale != 1) grey.reset(pixScaleGrayLI(grey.get(), float(scale), float(scale)));
        if (!grey) {
            result.failure = RecognitionFailure::NotRead;
            return result;
        }

        tesseract::TessBaseAPI api;
        if (api.Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
            result.failure = RecognitionFailure::LanguagesMissing;
            return result;
        }
        // Its notes on the picture are not the user's business.
        api.SetVariable("debug_file", "/dev/null");
        // Screenshots hold text in scattered pieces (menus, buttons, panes) rather than columns.
        api.SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
        api.SetImage(grey.get());
        api.SetSourceResolution(96 * scale);
        if (api.Recognize(nullptr) != 0) {
            result.failure = RecognitionFailure::NotRead;
            return result;
        }
        std::unique_ptr<tesseract::ResultIterator> words(api.GetIterator());
        if (!words) return result;
        int32_t line = -1;
        do {
            if (words->Empty(tesseract::RIL_WORD)) continue;
            if (words->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || line < 0) ++line;
            const std::unique_ptr<char[]> text(words->GetUTF8Text(tesseract::RIL_WORD));
            int left = 0, top = 0, right = 0, bottom = 0;
            if (!text || !text[0] || !words->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) continue;
            // The box in the picture's pixels, rounded outwards.
            const int32_t x = area.x + left / scale;
            const int32_t y = area.y + top / scale;
            const int32_t width = area.x + (right + scale - 1) / scale - x;
            const int32_t height = area.y + (bottom + scale - 1) / scale - y;
            result.words.push_back({text.get(), {x, y, width, height}, line});
        } while (words->Next(tesseract::RIL_WORD));
        api.End();
        return result;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TextRecogniser* GraboraCreateTextRecogniser() {
    return new TesseractRecogniser;
}
