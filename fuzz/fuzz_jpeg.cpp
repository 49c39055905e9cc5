// The JPEG reader on arbitrary bytes: a picture or a failure code, never a crash or a hang.
#include "codec/ImgKit.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImgLoadJpg(PictureInput::Bytes(data, size));
    return 0;
}
