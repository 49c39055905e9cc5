/*
 * Reads and writes whole files and reads files at chosen offsets, treating bytes already in memory
 * like a file. ReadRest drains a stream into a vector and serves both ReadWholeFile and
 * PositionalFile for streams with no usable size. WholeInput and PositionalFile either borrow the
 * caller's bytes or hold their own. A regular file is read with pread at the offset asked for.
 * Every failure leaves a kit code in the caller's `error`.
 */
#include "codec/FileIo.h"

#include "codec/ImgKit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Everything that is left to read in the file.
std::optional<std::vector<uint8_t>> ReadRest(std::FILE* file, int& error) {
    std::vector<uint8_t> bytes;
    try {
        // Size the buffer once when the file can tell its length; read on in chunks
        // regardless, so a file that grows or lies about its size is still bounded by what arrives.
        if (std::fseek(file, 0, SEEK_END) == 0) {
            // ftell gives -1 on failure and 0 for an empty file; the check reserves in neither
            // case.
            long length = std::ftell(file);
            if (length > 0) bytes.reserve(size_t(length));
            // Reading restarts at offset 0 once the seek worked. A stream that cannot seek is read
            // from wherever it stands.
            std::rewind(file);
        }
        uint8_t chunk[1 << 16];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    } catch (const std::bad_alloc&) {
        error = kImgNoMemory;
        return std::nullopt;
    }
    // fread returning 0 means either end of file or a failure, and ferror tells them apart.
    if (std::ferror(file)) {
        error = kImgReadFailed;
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

FilePtr OpenInput(const PictureInput& input) {
    if (!input.inMemory()) return OpenFile(input.path(), "rb");
    // A read-only stream never writes through the pointer.
    return FilePtr(fmemopen(const_cast<uint8_t*>(input.data()), input.size(), "rb"));
}

std::optional<WholeInput> WholeInput::Read(const PictureInput& input, int& error) {
    WholeInput whole;
    if (input.inMemory()) {
        // The caller's bytes are borrowed, not copied, so they must outlive this WholeInput.
        whole.data_ = input.data();
        whole.size_ = input.size();
        return whole;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(input.path(), error);
    if (!bytes) return std::nullopt;
    whole.owned_ = std::move(*bytes);
    // data_ stays valid across the return because moving a vector hands over its buffer.
    whole.data_ = whole.owned_.data();
    whole.size_ = whole.owned_.size();
    return whole;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, int& error) {
    FilePtr file = OpenFile(path, "rb");
    if (!file) {
        error = kImgOpenFailed;
        return std::nullopt;
    }
    return ReadRest(file.get(), error);
}

std::optional<PositionalFile> PositionalFile::Open(const PictureInput& input, int& error) {
    PositionalFile opened;
    if (input.inMemory()) {
        opened.bytes_ = input.data();
        opened.size_ = input.size();
        return opened;
    }
    opened.file_ = OpenFile(input.path(), "rb");
    if (!opened.file_) {
        error = kImgOpenFailed;
        return std::nullopt;
    }
    struct stat status {};
    // A regular file's size comes from fstat, and Read then fetches pieces with pread. Anything
    // else, such as a pipe, is drained into memory here.
    if (fstat(fileno(opened.file_.get()), &status) == 0 && S_ISREG(status.st_mode)) {
        opened.size_ = uint64_t(status.st_size);
        return opened;
    }
    std::optional<std::vector<uint8_t>> whole = ReadRest(opened.file_.get(), error);
    if (!whole) return std::nullopt;
    // With file_ empty, Read takes the memory path over whole_.
    opened.file_.reset();
    opened.whole_ = std::move(*whole);
    opened.bytes_ = opened.whole_.data();
    opened.size_ = opened.whole_.size();
    return opened;
}

bool PositionalFile::Read(uint64_t offset, uint8_t* out, size_t count) const {
    // The two comparisons avoid forming offset + count, which could overflow. For example, offset
    // == size_ with count 0 passes, and offset == size_ with count 1 fails.
    if (offset > size_ || count > size_ - offset) return false;
    if (count == 0) return true;
    if (!file_) {
        std::memcpy(out, bytes_ + offset, count);
        return true;
    }
    const int descriptor = fileno(file_.get());
    while (count > 0) {
        // pread leaves the stream position alone, which is why Read can be const. Each call asks
        // for at most 1 GiB, and short reads loop until count is met.
        const ssize_t got = pread(descriptor, out, std::min<size_t>(count, size_t(1) << 30), off_t(offset));
        if (got <= 0) return false;  // an error, or the file became shorter than it said
        out += got;
        offset += uint64_t(got);
        count -= size_t(got);
    }
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, int& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = kImgOpenFailed;
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a failed write so the handle is released. It can also report buffered
    // data that failed to reach the file.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = kImgWriteFailed;
        return false;
    }
    return true;
}
