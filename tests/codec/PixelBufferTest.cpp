// Picture bytes shared between copies until one of them is written, small blocks from the heap
// and large ones mapped, and allocations refused as a system out of memory would refuse them.

#include "codec/ParallelRows.h"
#include "picture/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Below and above the size from which blocks are mapped.
const size_t kSizes[] = {7, size_t(3) << 20};

std::vector<uint8_t> Counting(size_t size) {
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t(1));
    return bytes;
}

TEST(PixelBuffer, CopiesShareUntilEitherIsWrittenAndNeitherSeesTheOthersWrites) {
    for (size_t size : kSizes) {
        const std::vector<uint8_t> bytes = Counting(size);
        PixelBuffer first(bytes);
        PixelBuffer second = first;
        EXPECT_TRUE(second.SharesBlockWith(first)) << size;
        EXPECT_EQ(std::as_const(second).data(), std::as_const(first).data()) << "a copy costs nothing";
        // Reading through a const copy keeps the share.
        EXPECT_EQ(std::as_const(second), std::as_const(first));
        EXPECT_TRUE(second.IsShared());

        uint8_t* written = second.data();  // a write access
        ASSERT_NE(written, nullptr);
        written[0] = 200;
        EXPECT_FALSE(second.SharesBlockWith(first)) << size;
        EXPECT_FALSE(first.IsShared());
        EXPECT_EQ(first, PixelBuffer(bytes)) << size;
        std::vector<uint8_t> changed = bytes;
        changed[0] = 200;
        EXPECT_EQ(second, PixelBuffer(changed)) << size;

        PixelBuffer third = second;
        third.resize(size);  // a write access too, though it changes no size
        std::fill(third.begin(), third.end(), uint8_t(9));
        EXPECT_EQ(second, PixelBuffer(changed)) << size;
    }
}

TEST(PixelBuffer, NewBlocksAreZeroWhenAskedAndResizeKeepsTheLeadingBytes) {
    for (size_t size : kSizes) {
        const PixelBuffer zero(size, PixelBuffer::Fill::Zero);
        EXPECT_EQ(zero, PixelBuffer(std::vector<uint8_t>(size, 0))) << size;

        const std::vector<uint8_t> bytes = Counting(size);
        PixelBuffer grown(bytes);
        const PixelBuffer before = grown;  // a share: growing must not touch it
        grown.resize(2 * size + 5);
        std::vector<uint8_t> expected = bytes;
        expected.resize(2 * size + 5, 0);
        EXPECT_EQ(grown, PixelBuffer(expected)) << size;
        EXPECT_EQ(before, PixelBuffer(bytes)) << size;

        // Shrunk and grown again in its own block: the bytes that come back are zero, not stale.
        grown.resize(3);
        grown.resize(size);
        expected.assign(size, 0);
        std::memcpy(expected.data(), bytes.data(), 3);
        EXPECT_EQ(grown, PixelBuffer(expected)) << size;

        // Grown for overwriting, a large block of its own keeps its bytes without a copy.
        PixelBuffer own(bytes);
        own.resize(size + (size_t(1) << 20), PixelBuffer::Fill::Overwrite);
        EXPECT_EQ(0, std::memcmp(std::as_const(own).data(), bytes.data(), size)) << size;
    }
}

TEST(PixelBuffer, ReserveKeepsSizeAndBytesAndLetsTheBufferGrowWhereItLies) {
    for (size_t size : kSizes) {
        const std::vector<uint8_t> bytes = Counting(size);
        PixelBuffer buffer(bytes);
        const PixelBuffer share = buffer;
        buffer.reserve(size + 4096);
        EXPECT_FALSE(buffer.SharesBlockWith(share)) << "a shared block is copied, not grown under the share";
        EXPECT_EQ(share, PixelBuffer(bytes)) << size;
        EXPECT_EQ(buffer, PixelBuffer(bytes)) << size;
        EXPECT_GE(buffer.capacity(), size + 4096);

        const uint8_t* where = std::as_const(buffer).data();
        buffer.resize(size + 4096, PixelBuffer::Fill::Overwrite);
        EXPECT_EQ(std::as_const(buffer).data(), where) << size;
        EXPECT_EQ(0, std::memcmp(where, bytes.data(), size)) << size;
        buffer.reserve(size);  // less than it has: nothing happens
        EXPECT_EQ(std::as_const(buffer).data(), where) << size;
        EXPECT_EQ(buffer.size(), size + 4096);
    }
}

size_t gRefusedFrom = 0;
bool RefuseLarge(size_t size) {
    return size < gRefusedFrom;
}

TEST(PixelBuffer, RefusedAllocationsThrowAndLeaveTheBufferAsItWas) {
    for (size_t size : kSizes) {
        const std::vector<uint8_t> bytes = Counting(size);
        PixelBuffer buffer(bytes);
        const PixelBuffer share = buffer;
        gRefusedFrom = size + 1;
        PixelBuffer::SetAllocationHook(RefuseLarge);
        EXPECT_THROW(PixelBuffer(size + 1, PixelBuffer::Fill::Zero), std::bad_alloc);
        EXPECT_THROW(buffer.resize(4 * size), std::bad_alloc);
        EXPECT_THROW(PixelBuffer(gRefusedFrom, PixelBuffer::Fill::Overwrite), std::bad_alloc);
        gRefusedFrom = 1;  // now even the copy a write to a shared buffer needs is refused
        EXPECT_THROW(buffer.data(), std::bad_alloc);
        PixelBuffer::SetAllocationHook(nullptr);
        EXPECT_EQ(buffer, PixelBuffer(bytes)) << size;
        EXPECT_TRUE(buffer.SharesBlockWith(share)) << size;
    }
}

TEST(ParallelRows, ABandThatThrowsLetsTheOthersFinishAndTheCallerCatchesIt) {
    const int64_t rows = 4096;
    if (ParallelBandCount(rows, 1 << 20) < 2) GTEST_SKIP() << "one core: no bands to split";
    std::vector<std::atomic<int>> done(static_cast<size_t>(rows));
    auto failing = [&](int64_t begin, int64_t end) {
        for (int64_t y = begin; y < end; ++y) {
            if (y == rows / 4 + 1) throw std::bad_alloc();  // inside the first band, not at its start
            ++done[size_t(y)];
        }
    };
    EXPECT_THROW(ParallelRows(rows, 1 << 20, failing), std::bad_alloc);
    EXPECT_EQ(done[0], 1) << "the first band ran";
    EXPECT_EQ(done[size_t(rows) - 1], 1) << "the last band ran to its end";
    EXPECT_EQ(done[size_t(rows) / 4 + 1], 0);
}

}  // namespace
