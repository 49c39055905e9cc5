// Feeds arbitrary bytes to the BMP reader and to the straight BMP-to-JPEG writer, which reads the
// same rows by their own way: each must refuse or convert, never step outside its buffers.

#include "codec/ImgKit.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {
// Where the straight writer's JPEG goes, removed at exit.
struct ScratchFile {
    ScratchFile() {
        const int descriptor = mkstemp(path.data());
        if (descriptor >= 0) close(descriptor);
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    std::string path = std::string(P_tmpdir) + "/fuzz-bmp-XXXXXX";
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile jpeg;
    ImgLoadBmp(PictureInput::Bytes(data, size));
    ImgSaveJpgFromBmp(PictureInput::Bytes(data, size), jpeg.path, 80, [](int32_t, int32_t) { return true; });
    return 0;
}
