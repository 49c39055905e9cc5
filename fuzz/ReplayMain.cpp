// Runs a fuzz target over files and folders given on the command line, without libFuzzer,
// so the normal test run replays every fixture (good and broken) through the harness.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

static void Replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

int main(int argc, char** argv) {
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        fs::path target(argv[i]);
        if (fs::is_directory(target)) {
            for (const auto& entry : fs::recursive_directory_iterator(target))
                if (entry.is_regular_file()) Replay(entry.path()), ++count;
        } else if (fs::is_regular_file(target)) {
            Replay(target), ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    return count > 0 ? 0 : 1;
}
