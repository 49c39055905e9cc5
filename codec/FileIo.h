#pragma once
// File access shared by the kit's readers and writers: an owning FILE handle, a whole-file
// read, reads at chosen offsets, and a bounds-checked little-endian cursor, so no reader can
// step outside its bytes. Readers take a PictureInput, so bytes in memory read like a file.

#include "codec/PictureInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline FilePtr OpenFile(const std::string& path, const char* mode) {
    return FilePtr(std::fopen(path.c_str(), mode));
}

// The input as a stream: the file opened for reading, or a read-only stream over the bytes.
// Null when the file cannot be opened.
FilePtr OpenInput(const PictureInput& input);

// The whole file, or nothing with the kit's code in `error` (open or read failure).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, int& error);

// The whole input: a file's bytes read into memory, or the caller's bytes as they stand.
class WholeInput {
public:
    // Nothing, with the kit's code in `error`, when the file cannot be opened or read.
    static std::optional<WholeInput> Read(const PictureInput& input, int& error);
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    std::vector<uint8_t> owned_;  // a file's bytes; data_ points into it
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Writes the bytes and closes the file; false on any failure (open, write or close).
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, int& error);

// A file read a piece at a time at chosen offsets, so a large file is never held whole. A file
// that cannot tell its size (a pipe) is read whole when it is opened.
class PositionalFile {
public:
    // The input, or nothing with the kit's code in `error` (open or read failure, out of memory).
    static std::optional<PositionalFile> Open(const PictureInput& input, int& error);
    uint64_t size() const { return size_; }
    // False unless all `count` bytes from `offset` arrived.
    bool Read(uint64_t offset, uint8_t* out, size_t count) const;

private:
    FilePtr file_;
    std::vector<uint8_t> whole_;      // the bytes of a file without a size
    const uint8_t* bytes_ = nullptr;  // without a file: whole_'s bytes or the caller's
    uint64_t size_ = 0;
};

class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t position() const { return pos_; }
    size_t size() const { return size_; }
    size_t remaining() const { return size_ - pos_; }
    const uint8_t* here() const { return data_ + pos_; }

    bool seek(uint64_t position) {
        if (position > size_) return false;
        pos_ = size_t(position);
        return true;
    }
    bool skip(uint64_t count) {
        if (count > remaining()) return false;
        pos_ += size_t(count);
        return true;
    }
    bool u8(uint8_t& value) {
        if (remaining() < 1) return false;
        value = data_[pos_++];
        return true;
    }
    bool le16(uint16_t& value) {
        if (remaining() < 2) return false;
        value = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return true;
    }
    bool le32(uint32_t& value) {
        if (remaining() < 4) return false;
        value = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 | uint32_t(data_[pos_ + 2]) << 16 |
                uint32_t(data_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    bool bytes(uint8_t* out, size_t count) {
        if (count > remaining()) return false;
        for (size_t i = 0; i < count; ++i) out[i] = data_[pos_ + i];
        pos_ += count;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};
