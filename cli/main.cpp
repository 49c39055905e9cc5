// grabora-cli: Grabora's processing without a window, for scripts and batches.

#include "cli/InfoCommand.h"
#include "cli/ProcessCommand.h"
#include "cli/Usage.h"

#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A run allocates and frees a few picture-sized buffers in turn. Keeping freed memory in
    // the heap lets the next buffer reuse pages already mapped instead of faulting in new ones.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    if (argc < 2) return UsageError("no command");
    std::string command = argv[1];
    std::vector<std::string> words(argv + 2, argv + argc);
    if (command == "process") return RunProcessCommand(words);
    if (command == "info") return RunInfoCommand(words);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    return UsageError("unknown command '" + command + "'");
}
