#pragma once
// The programs' own modules, loaded on demand: beside the executable in the build folder, or in the
// installed library folder relative to the executable's own. Only the executable's real location
// is used, never the working folder or the environment. A loaded module stays to the end.

#include <string>

struct ToolModule {
    void* handle = nullptr;  // null when the module is missing or would not load
    std::string path;        // the file found, empty when there is none
    std::string reason;      // the loader's reason when a found module would not load; may be empty
};

ToolModule OpenToolModule(const char* fileName);
