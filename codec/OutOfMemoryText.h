#pragma once

#include "codec/TextCatalogue.h"

// The platform's standard report when memory for a picture cannot be had (distinct from the
// kit's own code 1 text, "错误: 内存溢出").
inline constexpr const char* kOutOfMemoryText = GRABORA_TRANSLATE_NOOP("Grabora", "内存溢出。");
