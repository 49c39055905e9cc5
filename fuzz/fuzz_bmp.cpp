// Feeds arbitrary bytes to the BMP reader: it must refuse or decode, never step outside its buffers.

#include "FuzzInput.h"

#include "codec/ImgKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImgLoadBmp(WriteFuzzInput(data, size, ".bmp"));
    return 0;
}
