// Any bytes as a GIF file, read by a fresh reader so no run depends on the one before.

#include "FuzzInput.h"
#include "io/GifReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GifReader reader;
    reader.Read(WriteFuzzInput(data, size, ".gif"));
    return 0;
}
