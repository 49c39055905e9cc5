#include "history/HistoryFolder.h"

#include <cstdlib>

std::string UserHistoryFolder() {
    // The base directory specification takes only an absolute XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    return base + "/grabora/history";
}
