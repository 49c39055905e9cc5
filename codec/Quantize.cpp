/*
 * Reduces an RGB picture to at most 256 palette colours plus one index per pixel. A QuantizeSteps
 * pair supplies how colours are counted into a ColourTree and how pixels are mapped onto the
 * palette the tree reduces to; ImgQuantize pairs run counting with error diffusion. The caller's
 * outputs are only written after mapping has succeeded.
 */
#include "codec/ErrorDiffusion.h"
#include "codec/ImgErrors.h"
#include "codec/QuantizeSteps.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// Screenshots are mostly runs of one colour, so a run goes into its leaf in one step.
void CountColourRuns(const RgbImage& image, ColourTree& tree) {
    const uint8_t* pixel = image.pixels.data();
    const uint8_t* const end = pixel + image.pixels.size();
    while (pixel != end) {
        const uint8_t red = pixel[0], green = pixel[1], blue = pixel[2];
        const uint8_t* next = pixel + 3;
        while (next != end && next[0] == red && next[1] == green && next[2] == blue) next += 3;
        tree.AddColour(red, green, blue, uint32_t((next - pixel) / 3));
        pixel = next;
    }
}

bool ConsistentImage(const RgbImage& image) {
    // An exact multiple of 3 keeps the 3-byte steps in CountColourRuns landing on end rather than
    // past it.
    return ImageSizeFits(image.width, image.height) &&
           image.pixels.size() == uint64_t(image.width) * uint64_t(image.height) * 3;
}

}  // namespace

bool QuantizeWith(const QuantizeSteps& steps, const RgbImage& image, IndexedImage& indices, int colourCount,
                  Palette& palette) {
    if (!ConsistentImage(image)) return ImgFail(kImgBadParam);
    // A request of 0 becomes 1 and 300 becomes 256.
    const int wanted = std::clamp(colourCount, 1, 256);
    try {
        ColourTree tree;
        steps.countColours(image, tree);
        const ReducedPalette colours = tree.Reduce(wanted);
        std::vector<uint8_t> mapped(size_t(image.width) * size_t(image.height));
        steps.mapPixels(image, colours, mapped.data());

        indices.width = image.width;
        indices.height = image.height;
        indices.indices = std::move(mapped);
        // Slots past the reduced count are zeroed, so with 10 colours entries 10 to 255 are black.
        for (int entry = 0; entry < 256; ++entry) {
            const bool found = entry < colours.count;
            palette[entry].red = found ? colours.red[entry] : 0;
            palette[entry].green = found ? colours.green[entry] : 0;
            palette[entry].blue = found ? colours.blue[entry] : 0;
        }
    } catch (const std::bad_alloc&) {
        return ImgFail(kImgNoMemory);
    }
    ImgSetLastError(kImgOk);
    return true;
}

bool ImgQuantize(const RgbImage& image, IndexedImage& indices, int colourCount, Palette& palette) {
    static constexpr QuantizeSteps kFastSteps{CountColourRuns, DiffuseErrors};
    return QuantizeWith(kFastSteps, image, indices, colourCount, palette);
}
