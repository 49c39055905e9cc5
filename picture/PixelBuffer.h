#pragma once
// The bytes of a picture. Copies share one block until one of them is written through: copying
// a picture costs nothing, and the first write access to a shared copy gives that copy a block of
// its own (copy on write). Write access is not safe from several threads at once while the block
// is shared, so a parallel kernel takes its writable pointer before it starts its threads.
//
// Large blocks are mapped straight from the system: they come zeroed by it, go back to it when
// freed (the resident size falls with them) and can grow without a copy.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class PixelBuffer {
public:
    using value_type = uint8_t;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    // How a new block starts: zeroed, or left for a caller that writes every byte.
    enum class Fill { Zero, Overwrite };

    PixelBuffer() = default;
    // Throws std::bad_alloc when the memory is not there.
    PixelBuffer(size_t size, Fill fill);
    PixelBuffer(std::initializer_list<uint8_t> bytes);
    PixelBuffer(const std::vector<uint8_t>& bytes);  // NOLINT: pictures are built from byte lists

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const uint8_t* data() const { return block_ ? block_->bytes : nullptr; }
    uint8_t* data() {
        Detach();
        return block_ ? block_->bytes : nullptr;
    }
    // Gives this copy a block of its own if it shares one; done by every write access, and by a
    // parallel kernel before its threads start.
    void Detach() {
        if (IsShared()) Unshare();
    }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    // An index below size() means there is a block, so its bytes are there; saying so keeps the
    // compiler from warning about the empty buffer's null pointer that indexing never sees.
    const uint8_t& operator[](size_t i) const { return Present(data())[i]; }
    uint8_t& operator[](size_t i) { return Present(data())[i]; }

    // New size, the leading bytes kept; bytes added are zero (or, with Fill::Overwrite, anything).
    // Growing a block of its own maps more pages behind it where the system can, without a copy.
    void resize(size_t size, Fill fill = Fill::Zero);
    // Room to grow to capacity bytes later without moving: a shared block is copied into one of
    // this buffer's own that large now, a block of its own that is too small grows. The size
    // and the bytes stay.
    void reserve(size_t capacity);
    size_t capacity() const { return block_ ? block_->capacity : 0; }
    void clear();
    // True when another copy uses this one's block.
    bool IsShared() const { return block_ && block_.use_count() > 1; }
    // True when both use one block (a copy not yet written to).
    bool SharesBlockWith(const PixelBuffer& other) const { return block_ && block_ == other.block_; }

    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);
    friend bool operator!=(const PixelBuffer& a, const PixelBuffer& b) { return !(a == b); }

    // Tests make chosen allocations fail, as a system out of memory would: the hook sees each
    // requested size and returns false to refuse it. Null (the default) refuses nothing.
    using AllocationHook = bool (*)(size_t size);
    static void SetAllocationHook(AllocationHook hook);

private:
    struct Block {
        uint8_t* bytes = nullptr;
        size_t capacity = 0;
        bool mapped = false;
        Block() = default;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block();
    };
    static std::shared_ptr<Block> Allocate(size_t capacity, Fill fill);
    void Unshare();
    template <typename Byte>
    static Byte* Present(Byte* bytes) {
        if (!bytes) __builtin_unreachable();
        return bytes;
    }

    std::shared_ptr<Block> block_;
    size_t size_ = 0;
};
