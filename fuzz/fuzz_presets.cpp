// Both preset library formats from arbitrary bytes: complete entries only, never a crash.
#include "settings/PresetLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    ParseFilterLibrary(bytes);
    ParseSettingsLibrary(bytes);
    return 0;
}
