/*
 * Scales a picture the plain way, one ExtendedWeightedSum per output byte with no fixed-point
 * shortcut. Both axes get a contribution table from the same kernel. The row pass fills an
 * intermediate picture of destination width and source height, and the column pass reads that
 * intermediate to fill the destination.
 */
#include "image/ResampleReference.h"

#include "image/ResampleWeights.h"

#include <cassert>

namespace {
// Entry `index` of the table applied to a line of samples `step` bytes apart.
uint8_t ApplyEntry(const ContributionTable& table, size_t index, const uint8_t* line, size_t step) {
    const ContributionTable::Entry& entry = table.entries[index];
    // The entry's span starts at source index left, and samples lie step bytes apart, so the first
    // sample is left * step bytes in and right - left + 1 weights are summed.
    return ExtendedWeightedSum(table.weightsOf(index), entry.right - entry.left + 1, line + size_t(entry.left) * step,
                               step);
}
}  // namespace

void ResampleReference(const RgbImage& source, RgbImage& destination, ResampleFilter filter) {
    if (source.width == 0 || source.height == 0 || destination.width == 0 || destination.height == 0) return;
    assert(source.pixels.size() == source.stride() * size_t(source.height));
    assert(destination.pixels.size() == destination.stride() * size_t(destination.height));
    const std::unique_ptr<ResampleKernel> kernel = MakeResampleKernel(filter);

    // Rows are scaled first, so the intermediate is destination.width wide and source.height high,
    // ready for the column pass.
    RgbImage temporary = MakeRgbImage(destination.width, source.height);
    {
        // The braces end this row table's lifetime before the column table is built.
        const ContributionTable table = BuildContributionTable(destination.width, source.width, *kernel);
        for (int32_t y = 0; y < source.height; ++y) {
            for (int32_t u = 0; u < destination.width; ++u) {
                for (int channel = 0; channel < 3; ++channel) {
                    // A step of 3 keeps channels apart: channel c of pixel i sits at byte i * 3 +
                    // c.
                    temporary.row(y)[size_t(u) * 3 + channel] =
                        ApplyEntry(table, size_t(u), source.row(y) + channel, 3);
                }
            }
        }
    }
    const ContributionTable table = BuildContributionTable(destination.height, source.height, *kernel);
    for (int32_t v = 0; v < destination.height; ++v) {
        // Each byte of a row is its own column, all channels alike, read down the intermediate one
        // stride at a time.
        for (size_t x = 0; x < destination.stride(); ++x) {
            destination.row(v)[x] = ApplyEntry(table, size_t(v), temporary.pixels.data() + x, temporary.stride());
        }
    }
}
