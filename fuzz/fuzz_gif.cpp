// Any bytes as a GIF, read from memory by a fresh reader so no run depends on the one before.

#include "io/GifReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GifReader reader;
    reader.Read(PictureInput::Bytes(data, size));
    return 0;
}
