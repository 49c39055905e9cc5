#include "picture/PixelBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Blocks from this size on are mapped; below it the ordinary heap is cheaper (and a checked
// build still sees every small picture's bounds).
constexpr size_t kMappedFrom = size_t(1) << 20;

std::atomic<PixelBuffer::AllocationHook> gAllocationHook{nullptr};

void RefuseWhenHooked(size_t size) {
    const PixelBuffer::AllocationHook hook = gAllocationHook.load();
    if (hook && !hook(size)) throw std::bad_alloc();
}

// Large pages where the system offers them: a 4K picture then costs a dozen page faults, not
// thousands.
void PreferLargePages(void* pages, size_t size) {
    madvise(pages, size, MADV_HUGEPAGE);
}

uint8_t* MapPages(size_t size) {
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    PreferLargePages(pages, size);
    return static_cast<uint8_t*>(pages);
}

}  // namespace

PixelBuffer::Block::~Block() {
    if (mapped) munmap(bytes, capacity);
    else std::free(bytes);
}

std::shared_ptr<PixelBuffer::Block> PixelBuffer::Allocate(size_t capacity, Fill fill) {
    RefuseWhenHooked(capacity);
    auto block = std::make_shared<Block>();
    if (capacity == 0) return block;
    if (capacity >= kMappedFrom) {
        block->bytes = MapPages(capacity);  // fresh pages are zero already
        block->mapped = true;
    } else {
        block->bytes = static_cast<uint8_t*>(std::malloc(capacity));
        if (!block->bytes) throw std::bad_alloc();
        if (fill == Fill::Zero) std::memset(block->bytes, 0, capacity);
    }
    block->capacity = capacity;
    return block;
}

PixelBuffer::PixelBuffer(size_t size, Fill fill) : block_(Allocate(size, fill)), size_(size) {}

PixelBuffer::PixelBuffer(std::initializer_list<uint8_t> bytes) : PixelBuffer(bytes.size(), Fill::Overwrite) {
    std::copy(bytes.begin(), bytes.end(), block_->bytes);
}

PixelBuffer::PixelBuffer(const std::vector<uint8_t>& bytes) : PixelBuffer(bytes.size(), Fill::Overwrite) {
    std::copy(bytes.begin(), bytes.end(), block_->bytes);
}

void PixelBuffer::SetAllocationHook(AllocationHook hook) {
    gAllocationHook.store(hook);
}

void PixelBuffer::Unshare() {
    std::shared_ptr<Block> own = Allocate(size_, Fill::Overwrite);
    if (size_ > 0) std::memcpy(own->bytes, block_->bytes, size_);
    block_ = std::move(own);
}

void PixelBuffer::resize(size_t size, Fill fill) {
    if (!block_ || block_.use_count() > 1 || size > block_->capacity) {
        const size_t kept = std::min(size, size_);
        if (block_ && block_.use_count() == 1 && block_->mapped && size >= kMappedFrom) {
            // The system moves the pages, or maps more behind them; nothing is copied.
            RefuseWhenHooked(size);
            void* moved = mremap(block_->bytes, block_->capacity, size, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED) throw std::bad_alloc();
            PreferLargePages(moved, size);
            block_->bytes = static_cast<uint8_t*>(moved);
            block_->capacity = size;
        } else {
            std::shared_ptr<Block> grown = Allocate(size, Fill::Overwrite);
            if (kept > 0) std::memcpy(grown->bytes, block_->bytes, kept);
            if (fill == Fill::Zero && !grown->mapped) std::memset(grown->bytes + kept, 0, size - kept);
            block_ = std::move(grown);
            size_ = size;
            return;
        }
    }
    // Bytes past the old size in a block of our own may be stale (it was shrunk before).
    if (fill == Fill::Zero && size > size_) std::memset(block_->bytes + size_, 0, size - size_);
    size_ = size;
}

void PixelBuffer::reserve(size_t capacity) {
    if (!IsShared() && capacity <= this->capacity()) return;
    const size_t size = size_;
    resize(std::max(capacity, size), Fill::Overwrite);
    size_ = size;
}

void PixelBuffer::clear() {
    block_.reset();
    size_ = 0;
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data(), b.data(), a.size_) == 0);
}
