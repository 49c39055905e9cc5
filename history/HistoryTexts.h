#pragma once
// What the capture history tells the user, in the program's catalogue.

#include "codec/TextCatalogue.h"

// %1 the entry's id, %2 what is wrong with it.
inline constexpr const char* kHistoryEntryDamaged = GRABORA_TRANSLATE_NOOP("Grabora", "历史记录 %1 已损坏：%2");
inline constexpr const char* kHistoryFileMissing = GRABORA_TRANSLATE_NOOP("Grabora", "缺少文件 %1");
inline constexpr const char* kHistoryFileUnreadable = GRABORA_TRANSLATE_NOOP("Grabora", "无法读取文件 %1");
inline constexpr const char* kHistoryNoSuchEntry = GRABORA_TRANSLATE_NOOP("Grabora", "没有历史记录 %1");
// %1 the file or folder and the system's reason.
inline constexpr const char* kHistoryWriteFailed = GRABORA_TRANSLATE_NOOP("Grabora", "无法写入截图历史：%1");
