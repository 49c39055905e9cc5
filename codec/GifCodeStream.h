#pragma once
// The GIF image data of 8-bit indices without an LZW string table: runs of equal pixels are
// sent as codes that the decoder's own table already holds for them, so the coder keeps only
// a handful of counters.

#include <cstdint>
#include <vector>

// Appends the code stream for `count` indices (read as one sequence, runs crossing row ends)
// in sub-blocks, followed by the block terminator. The minimum code size is 8.
void AppendGifImageData(const uint8_t* indices, uint64_t count, std::vector<uint8_t>& out);
