/*
 * Turns one axis's contribution table into the tap runs the fast resampler reads. Each entry is
 * trimmed of zero weights at both ends. Its weights are appended to shared arrays both as doubles
 * and as floor(w * 2^24). The run then gets either the slack that says when the fixed-point sum
 * alone decides a byte, or a narrow bit width for exact weights. The longest run and whether the
 * whole axis is a copy are gathered along the way.
 */
#include "image/ResampleTaps.h"

#include <algorithm>
#include <cmath>

AxisTaps::AxisTaps(const ContributionTable& table) {
    runs_.resize(table.entries.size());
    for (size_t index = 0; index < table.entries.size(); ++index) {
        const ContributionTable::Entry& entry = table.entries[index];
        const double* weights = table.weightsOf(index);
        int32_t begin = 0, end = entry.right - entry.left + 1;
        while (end - begin > 1 && weights[begin] == 0.0) ++begin;
        while (end - begin > 1 && weights[end - 1] == 0.0) --end;

        TapRun& run = runs_[index];
        run.first = entry.left + begin;
        run.count = end - begin;
        run.offset = weights_.size();
        uint64_t inexactTaps = 0, fixedSum = 0;
        uint32_t fixedBits = 0;
        for (int32_t i = begin; i < end; ++i) {
            const double scaled = std::ldexp(weights[i], kTapFractionBits);  // exact: a power-of-two scaling
            const double whole = std::floor(scaled);
            // Counts taps whose weight is not a multiple of 2^-24; only these widen the bracket.
            inexactTaps += whole != scaled;
            weights_.push_back(weights[i]);
            fixed_.push_back(uint32_t(whole));
            fixedSum += uint32_t(whole);
            fixedBits |= uint32_t(whole);
        }
        if (inexactTaps > 0) {
            run.lowSlack = 1;
            // A cap of kTapOne + 1 makes FixedSumDecides always refuse, since fraction + highSlack
            // then exceeds kTapOne.
            run.highSlack = uint32_t(std::min<uint64_t>(255 * inexactTaps + 1, kTapOne + 1));
        } else if (fixedBits != 0) {
            int32_t bits = kTapFractionBits;
            while (bits > 1 && fixedBits % (uint32_t(1) << (kTapFractionBits - bits + 1)) == 0) --bits;
            // With weights 0.5 and 0.5, bits is 1 and fixedSum >> 23 is 2. The largest 16-bit sum
            // is then 2 * 255 = 510.
            if (bits <= 8 && (fixedSum >> (kTapFractionBits - bits)) * 255 <= UINT16_MAX) run.narrowBits = bits;
        }
        largestCount_ = std::max(largestCount_, run.count);
        identity_ = identity_ && run.count == 1 && run.first == int32_t(index) && weights[begin] == 1.0;
    }
}
