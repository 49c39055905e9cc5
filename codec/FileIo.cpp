#include "codec/FileIo.h"

#include "codec/ImgKit.h"

#include <new>

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, int& error) {
    FilePtr file = OpenFile(path, "rb");
    if (!file) {
        error = kImgOpenFailed;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    try {
        // Size the buffer once when the file can tell its length; read on in chunks
        // regardless, so a file that grows or lies about its size is still bounded by what arrives.
        if (std::fseek(file.get(), 0, SEEK_END) == 0) {
            long length = std::ftell(file.get());
            if (length > 0) bytes.reserve(size_t(length));
            std::rewind(file.get());
        }
        uint8_t chunk[1 << 16];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
    } catch (const std::bad_alloc&) {
        error = kImgNoMemory;
        return std::nullopt;
    }
    if (std::ferror(file.get())) {
        error = kImgReadFailed;
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, int& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = kImgOpenFailed;
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = kImgWriteFailed;
        return false;
    }
    return true;
}
