#pragma once
// What a reader reads: a file named by its path, or bytes the caller already holds (a dropped
// buffer, a fuzz input). The bytes are not copied: they must outlive the read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class PictureInput {
public:
    // A path is the usual input, so it converts without ceremony.
    PictureInput(std::string path) : path_(std::move(path)) {}
    PictureInput(const char* path) : path_(path) {}

    static PictureInput Bytes(const uint8_t* data, size_t size) {
        PictureInput input("");
        input.inMemory_ = true;
        input.data_ = data;
        input.size_ = size;
        return input;
    }

    bool inMemory() const { return inMemory_; }
    // The file's path; empty for bytes in memory.
    const std::string& path() const { return path_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    std::string path_;
    bool inMemory_ = false;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};
