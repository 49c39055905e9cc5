#pragma once
// Step one of the pipeline: the size the raw capture is scaled to. The resize options are
// read as unsigned 32-bit values, so any stored value gives a defined size; a size beyond
// what a picture can hold is left for the allocation to refuse.

#include "settings/DocumentOptions.h"

#include <cstdint>
#include <string>

struct TargetSize {
    uint64_t width = 0;
    uint64_t height = 0;
};

// What the user is told when a picture of this size cannot be held: the out-of-memory text as the
// first line, then the size the picture would have and the limit it is over.
std::string TargetTooLargeText(const TargetSize& size);

// The raw size when Resize is off or Type is no known mode; modes 1 to 3 only shrink.
TargetSize ResizeTarget(int32_t rawWidth, int32_t rawHeight, const DocumentOptions& options);
