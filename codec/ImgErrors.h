#pragma once
// Internal to the kit: how an operation records its result code for this thread.

#include "codec/ImgKit.h"

void ImgSetLastError(int code);

// Records code and returns false, so a failing operation can end with `return ImgFail(code);`.
inline bool ImgFail(int code) {
    ImgSetLastError(code);
    return false;
}
