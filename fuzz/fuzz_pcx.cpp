// Feeds arbitrary bytes to the PCX reader: it must refuse or decode, never step outside its buffers.

#include "FuzzInput.h"

#include "codec/ImgKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImgLoadPcx(WriteFuzzInput(data, size, ".pcx"));
    return 0;
}
