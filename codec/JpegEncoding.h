#pragma once
// Internal to the kit: a JFIF file written from rows handed over a band at a time, in the byte
// order they already have, so a writer need not gather them into a picture first.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class JpegRowLayout {
    Rgb,
    Bgr,
    Bgrx,  // four bytes a pixel, the last unused
};

struct JpegPicture {
    int32_t width = 0;
    int32_t height = 0;
    JpegRowLayout layout = JpegRowLayout::Rgb;
};

// Replaces `rows` with the next rows, top to bottom (at least one), pointing at memory that
// stays until the next call; false when they cannot be had.
using JpegRowBands = std::function<bool(std::vector<const uint8_t*>& rows)>;

// 0, or the kit's code: kImgBadParam for a size JPEG cannot hold (no file is made),
// kImgOpenFailed, kImgWriteFailed, or kImgReadFailed when a band could not be had.
int WriteJpegFile(const std::string& path, const JpegPicture& picture, int quality, bool colour, bool progressive,
                  const JpegRowBands& nextBand);
