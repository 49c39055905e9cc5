// Draws the stamps shipped with the program into a folder: for each, name.bmp (how it looks
// on white, the picker's preview), name.bmm (the mask: 0 where the stamp covers, 255 where the
// picture shows through, greys along the anti-aliased edges) and name.bmc (the ink colours).
//
//   grabora-make-stamps FOLDER

#include "codec/ImgKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Colour {
    uint8_t r, g, b;
};

// A shape answers, for a point in stamp pixels, the colour drawn there (nothing: uncovered).
using Shape = std::function<std::optional<Colour>(double x, double y)>;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kRed{215, 30, 30};
constexpr Colour kGreen{30, 160, 60};
constexpr Colour kBlue{30, 90, 200};

// Projects the point onto the segment and clamps t to [0,1], so a point past an end measures to
// that end. For example, (5,3) against (0,0)-(4,0) gives t 1.25, which is clamped to 1, and a
// distance of hypot(1,3) ≈ 3.16.
double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

using Polygon = std::vector<std::pair<double, double>>;

// Even-odd ray casting counts the polygon edges crossed by a ray running right from the point. An
// edge whose ends are both above the point, or both at or below it, is skipped, which also keeps
// horizontal edges out of the division. j starts at the last vertex so the closing edge is
// counted; the polygon needs at least one vertex.
bool InsidePolygon(const Polygon& polygon, double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto [xi, yi] = polygon[i];
        const auto [xj, yj] = polygon[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// Gives the nearest distance to any edge, closing edge included; 1e9 only seeds the minimum.
double EdgeDistance(const Polygon& polygon, double x, double y) {
    double nearest = 1e9;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        nearest = std::min(
            nearest, SegmentDistance(x, y, polygon[j].first, polygon[j].second, polygon[i].first, polygon[i].second));
    return nearest;
}

// Thick strokes through the points, with a thin dark rim so they read on any picture.
Shape Strokes(const std::vector<std::array<double, 4>>& segments, double radius, Colour colour) {
    // Points within radius of a segment take the colour, and the band from radius to radius + 1 is
    // the black rim. For radius 2.5 a stroke is 7 pixels across in all.
    return [segments, radius, colour](double x, double y) -> std::optional<Colour> {
        double nearest = 1e9;
        for (const auto& s : segments) nearest = std::min(nearest, SegmentDistance(x, y, s[0], s[1], s[2], s[3]));
        if (nearest > radius + 1) return std::nullopt;
        return nearest > radius ? kBlack : colour;
    };
}

// A filled polygon with a black outline one pixel wide.
Shape OutlinedPolygon(const Polygon& polygon, Colour fill) {
    // The black band straddles the edge: outside points within 0.6 and inside points within 1.2
    // are black, so it is about 1.8 pixels across before sampling.
    return [polygon, fill](double x, double y) -> std::optional<Colour> {
        const bool inside = InsidePolygon(polygon, x, y);
        const double edge = EdgeDistance(polygon, x, y);
        if (!inside && edge > 0.6) return std::nullopt;
        return edge <= 1.2 ? kBlack : fill;
    };
}

// Ring centred in its 32 x 32 stamp: radii 9 to 15 are covered, with black from 9 to 10 and from
// 14 to 15, and red between.
Shape Ring() {
    return [](double x, double y) -> std::optional<Colour> {
        const double r = std::hypot(x - 16, y - 16);
        if (r < 9 || r > 15) return std::nullopt;
        return r < 10 || r > 14 ? kBlack : kRed;
    };
}

// Points right: the shaft runs from x 2 to 24 and the head's tip sits at (38,20), inside the 40 x
// 40 stamp.
Shape Arrow() {
    const Polygon outline = {{2, 16}, {24, 16}, {24, 8}, {38, 20}, {24, 32}, {24, 24}, {2, 24}};
    return OutlinedPolygon(outline, kRed);
}

// The outline reaches x 20 and y 28.5, so with its black band it fits the 22 x 32 stamp.
Shape Pointer() {
    const Polygon outline = {{3, 2}, {3, 25}, {8.5, 19.5}, {12.5, 28.5}, {16.5, 27}, {12.5, 18}, {20, 18}};
    return OutlinedPolygon(outline, kWhite);
}

// 5 x 7 digits, one row a byte, the leftmost pixel in bit 4.
constexpr uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

// A blue disc with the digit in white, two pixels to a digit pixel.
Shape NumberedMarker(int digit) {
    // Disc centred at (14,14) with radius 13 and a black rim from 12 to 13. The digit grid starts
    // at (9,7) with 2 x 2 pixels per digit pixel, spanning x 9 to 19 and y 7 to 21. For digit 1,
    // row 0 is 0x04, whose bit 2 is column 2, so x 13 to 15 is white. digit indexes kDigits, so it
    // must be 0 to 9.
    return [digit](double x, double y) -> std::optional<Colour> {
        const double r = std::hypot(x - 14, y - 14);
        if (r > 13) return std::nullopt;
        if (r > 12) return kBlack;
        const int column = int(std::floor((x - 9) / 2)), row = int(std::floor((y - 7) / 2));
        if (column >= 0 && column < 5 && row >= 0 && row < 7 && (kDigits[digit][row] >> (4 - column) & 1))
            return kWhite;
        return kBlue;
    };
}

struct Stamp {
    std::string name;
    int32_t width, height;
    Shape shape;
};

// Four by four samples a pixel: the coverage becomes the mask, the covered samples' mean the ink.
bool WriteStamp(const std::string& folder, const Stamp& stamp) {
    RgbImage preview = MakeRgbImage(stamp.width, stamp.height);
    RgbImage mask = MakeRgbImage(stamp.width, stamp.height);
    RgbImage ink = MakeRgbImage(stamp.width, stamp.height);
    constexpr int kSamples = 4;
    for (int32_t y = 0; y < stamp.height; ++y)
        for (int32_t x = 0; x < stamp.width; ++x) {
            int covered = 0, sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    if (const auto colour = stamp.shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) {
                        ++covered;
                        sum[0] += colour->r, sum[1] += colour->g, sum[2] += colour->b;
                    }
            const size_t at = (size_t(y) * size_t(stamp.width) + size_t(x)) * 3;
            const int samples = kSamples * kSamples;
            for (int c = 0; c < 3; ++c) {
                // The ink is the mean colour of the covered samples, and black where nothing
                // covers.
                const int inkValue = covered ? sum[c] / covered : 0;
                ink.pixels[at + c] = uint8_t(inkValue);
                // The preview is the ink laid on white by coverage: 8 of 16 samples of red 215
                // give (215*8 + 255*8)/16 = 235.
                preview.pixels[at + c] = uint8_t((inkValue * covered + 255 * (samples - covered)) / samples);
                // Full coverage gives 0 and none gives 255; 8 of 16 samples give 255*8/16 = 127
                // after integer division.
                mask.pixels[at + c] = uint8_t(255 * (samples - covered) / samples);
            }
        }
    const std::string base = folder + "/" + stamp.name;
    // && stops at the first failed write; files already written stay in the folder.
    return ImgSaveBmp24(base + ".bmp", preview) && ImgSaveBmp24(base + ".bmm", mask) &&
           ImgSaveBmp24(base + ".bmc", ink);
}

}  // namespace

// Exits 2 for wrong usage, 1 when a stamp cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: grabora-make-stamps FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // The error_code overload does not throw; a folder that cannot be made shows up as the first
    // failed write.
    std::filesystem::create_directories(folder, error);

    std::vector<Stamp> stamps = {
        {"pointer", 22, 32, Pointer()},
        {"ring", 32, 32, Ring()},
        {"check", 32, 32, Strokes({{{6, 17, 13, 24}}, {{13, 24, 26, 8}}}, 2.5, kGreen)},
        {"cross", 32, 32, Strokes({{{8, 8, 24, 24}}, {{24, 8, 8, 24}}}, 2.5, kRed)},
        {"arrow", 40, 40, Arrow()},
    };
    // Ships step1 to step9; digit 0 can be drawn but is not written.
    for (int digit = 1; digit <= 9; ++digit)
        stamps.push_back({"step" + std::to_string(digit), 28, 28, NumberedMarker(digit)});
    for (const Stamp& stamp : stamps) {
        if (!WriteStamp(folder, stamp)) {
            std::fprintf(stderr, "grabora-make-stamps: cannot write %s/%s: %s\n", folder.c_str(), stamp.name.c_str(),
                         ImgErrorText(ImgGetLastError()).c_str());
            return 1;
        }
    }
    return 0;
}
