/*
 * Holds each thread's last result code and turns codes into the text shown to the user. Most texts
 * pass through Translated. A few are fixed English, and unknown codes get a translated prefix
 * followed by the number.
 */
#include "codec/ImgErrors.h"

#include "codec/TextCatalogue.h"

#include <cstdio>

namespace {
// Each thread starts at kImgOk and never sees another thread's code.
thread_local int t_lastError = kImgOk;
}

void ImgSetLastError(int code) {
    t_lastError = code;
}

int ImgGetLastError() {
    return t_lastError;
}

std::string ImgErrorText(int code) {
    // The case values match ImgErrorCode, for example 5 for kImgBadParam and 20 for kImgBadTif.
    // Codes 15, 19 and any others fall to default.
    switch (code) {
        case 0: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "无错误"));
        case 1: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "错误: 内存溢出"));
        case 2: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "出错于打开文件"));
        case 3: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "出错于读取文件"));
        case 4: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "出错于写入文件"));
        case 5: return "Bad user param";
        case 6: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "坏的 BMP文件"));
        case 7: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "我们不处理 RLE BMP 文件"));
        case 8: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "坏的 GIF 文件"));
        case 9: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "坏的 jpg 文件"));
        case 10: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "设备错误"));
        case 11: return "GetDIBits error";
        case 12: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "无 GIF 支持..   "));
        case 13: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "资源未找到"));
        case 14: return "Operation cancelled by callback";
        case 16: return "Internal PNG creation error - possibly bad params";
        case 17: return "Internal DavAZI error";
        case 18: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "字体创建错误"));
        case 20: return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "坏的 TIF 文件"));
        default: {
            // 16 bytes hold any int with its trailing space: "-2147483648 " is 12 characters plus
            // the terminator. Code 15, for example, becomes the prefix followed by "15 ".
            char number[16];
            std::snprintf(number, sizeof number, "%d ", code);
            return Translated(GRABORA_TRANSLATE_NOOP("Grabora", "错误 #")) + number;
        }
    }
}
