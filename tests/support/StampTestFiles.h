#pragma once
// Stamp files written on the fly for the stamp tests, and a text engine fake for the caption.

#include "annotate/TextRasteriser.h"
#include "codec/ImgKit.h"
#include "picture/RgbImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline RgbImage FilledImage(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    RgbImage image = MakeRgbImage(width, height);
    for (size_t i = 0; i < image.pixels.size(); i += 3) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
    }
    return image;
}

inline void SaveBmp(const std::string& path, const RgbImage& image) {
    ASSERT_TRUE(ImgSaveBmp24(path, image)) << path;
}

// Lays text out as the real engine would be asked to, but draws a known pattern: ink in the
// top-left and bottom-right pixels of the rows asked for. Records every call.
class FakeRasteriser : public TextRasteriser {
public:
    std::optional<int64_t> MeasureHeight(const CaptionLayout& layout) override {
        measured.push_back(layout);
        return height;
    }
    std::optional<MonoBitmap> Render(const CaptionLayout& layout, int32_t rows) override {
        renderedRows.push_back(rows);
        if (failRender) return std::nullopt;
        MonoBitmap bitmap{layout.width, rows, std::vector<uint8_t>(size_t(layout.width) * size_t(rows), 0)};
        if (!bitmap.ink.empty()) {
            bitmap.ink.front() = 1;
            bitmap.ink.back() = 1;
        }
        return bitmap;
    }
    std::optional<int64_t> height = 12;
    bool failRender = false;
    std::vector<CaptionLayout> measured;
    std::vector<int32_t> renderedRows;
};
