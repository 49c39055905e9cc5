// Feeds arbitrary bytes to the BMP reader: it must refuse or decode, never step outside its buffers.

#include "codec/ImgKit.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImgLoadBmp(PictureInput::Bytes(data, size));
    return 0;
}
