#pragma once
// Splits rows 0 .. count-1 into contiguous bands and runs body(begin, end) on each band,
// one band per hardware thread (the calling thread takes the first band). Small jobs run
// inline: starting a thread costs more than a few thousand pixels of work. When a band throws,
// every band still ends before the first exception is rethrown to the caller.
//
// GRABORA_THREADS=N caps the number of bands (1 runs everything on the caller), so a test
// or a benchmark can compare the threaded path with the single-threaded one.

#include <cstdint>
#include <functional>

void ParallelRows(int64_t count, int64_t workPerRow, const std::function<void(int64_t begin, int64_t end)>& body);

// How many bands ParallelRows would use for this much work.
int ParallelBandCount(int64_t count, int64_t workPerRow);
