#pragma once
// Internal to the kit's writers: checks of the caller's picture before a file is created,
// and the close that notices a failed write.

#include "codec/FileIo.h"
#include "codec/ImgKit.h"

#include <cstdio>

// True when the picture has at least one pixel and its buffer holds exactly its pixels,
// so a writer can read every row without stepping outside it.
inline bool HasPixelsForItsSize(const RgbImage& image) {
    return image.width > 0 && image.height > 0 &&
           uint64_t(image.pixels.size()) == uint64_t(image.width) * uint64_t(image.height) * 3;
}

inline bool HasIndicesForItsSize(const IndexedImage& image) {
    return image.width > 0 && image.height > 0 &&
           uint64_t(image.indices.size()) == uint64_t(image.width) * uint64_t(image.height);
}

// Flushes and closes a written file; false when any write or the close failed.
inline bool CloseWrittenFile(FilePtr& file) {
    const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
    return std::fclose(file.release()) == 0 && flushed;
}
