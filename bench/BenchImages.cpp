/*
 * Supplies benchmark screenshots: a PPM file of the right size when one exists, otherwise a
 * deterministic synthetic picture. Results are cached per size for the life of the process, so
 * each size is read or generated once.
 */
#include "BenchImages.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {
bool ReadPpm(const std::string& path, RgbImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    int width = 0, height = 0, maxval = 0;
    // Accepts only binary P6 with maxval 255; the fgetc consumes the single whitespace byte that
    // ends the header.
    bool ok =
        std::fscanf(file, "P6 %d %d %d", &width, &height, &maxval) == 3 && maxval == 255 && std::fgetc(file) != EOF;
    if (ok) {
        image = MakeRgbImage(width, height);
        // A short file fails rather than leaving part of the image unfilled.
        ok = std::fread(image.pixels.data(), 1, image.pixels.size(), file) == image.pixels.size();
    }
    std::fclose(file);
    return ok;
}

// Flat panels, text-like stripes and a noisy photo area, so run lengths and colour counts
// resemble a desktop even without the generated pictures.
RgbImage Synthetic(int width, int height) {
    RgbImage image = MakeRgbImage(width, height);
    // The fixed seed makes every run produce the same picture.
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = image.row(y) + size_t(x) * 3;
            // Right half below the top third: a gradient with noise from a linear congruential
            // step.
            if (x > width / 2 && y > height / 3) {
                seed = seed * 1664525u + 1013904223u;
                p[0] = uint8_t((x * 255 / width + (seed >> 28)) & 255);
                p[1] = uint8_t((y * 255 / height + (seed >> 24 & 15)) & 255);
                p[2] = uint8_t(((x + y) / 4 + (seed >> 20 & 15)) & 255);
            } else if ((y / 14) % 2 == 0 && (x / 6) % 9 != 0 && x < width / 2) {
                p[0] = p[1] = p[2] = uint8_t(((x * 7 + y * 3) % 5 == 0) ? 30 : 250);
            } else {
                // Blue falls from 230 on the top row to 211 on the last.
                p[0] = 220, p[1] = 224, p[2] = uint8_t(230 - (y * 20 / height));
            }
        }
    }
    return image;
}
}  // namespace

const RgbImage& BenchScreenshot(int width, int height) {
    static std::map<std::pair<int, int>, RgbImage> cache;
    auto key = std::make_pair(width, height);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const char* dir = std::getenv("GRABORA_SCREENS");
    // With GRABORA_SCREENS unset or empty, a 1920 by 1080 request reads
    // /tmp/grabora-screens/shot-1920x1080.ppm.
    std::string path = std::string(dir && *dir ? dir : "/tmp/grabora-screens") + "/shot-" + std::to_string(width) +
                       "x" + std::to_string(height) + ".ppm";
    RgbImage image;
    // A missing, malformed or wrongly sized file falls back to the synthetic picture.
    if (!ReadPpm(path, image) || image.width != width || image.height != height) image = Synthetic(width, height);
    // std::map never moves its nodes, so the returned reference stays valid as more sizes are
    // added.
    return cache.emplace(key, std::move(image)).first->second;
}
