#pragma once
// The six-level colour tree that chooses the reduced palette: pixels are counted into the
// leaves, the smallest subtrees are folded into their parents through a min-heap until the
// wanted number of colours is left, and a depth-first walk hands out the palette.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The colours a reduction settled on, in palette order.
struct ReducedPalette {
    int count = 0;
    std::array<uint8_t, 256> red{};
    std::array<uint8_t, 256> green{};
    std::array<uint8_t, 256> blue{};
};

// Bits 7 .. 3 of a channel value moved to bits 12, 9, 6, 3, 0, ready to interleave.
constexpr std::array<uint16_t, 256> SpreadLeafBits() {
    std::array<uint16_t, 256> spread{};
    for (int value = 0; value < 256; ++value)
        for (int bit = 3; bit < 8; ++bit)
            spread[size_t(value)] = uint16_t(spread[size_t(value)] | ((value >> bit) & 1) << (3 * (bit - 3)));
    return spread;
}

class ColourTree {
public:
    static constexpr int kLeafLevel = 5;

    // Allocates all levels at once; throws std::bad_alloc.
    ColourTree();

    // 15-bit leaf index: bits 7 .. 3 of red, green and blue interleaved, red highest.
    static uint32_t LeafIndex(uint8_t red, uint8_t green, uint8_t blue) {
        return uint32_t(kSpread[red]) << 2 | uint32_t(kSpread[green]) << 1 | kSpread[blue];
    }

    // Counts `pixels` pixels of this colour into its leaf.
    void AddColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t pixels) {
        Node& leaf = nodes_[kLevelStart[kLeafLevel] + LeafIndex(red, green, blue)];
        leaf.sum[0] += uint64_t(red) * pixels;
        leaf.sum[1] += uint64_t(green) * pixels;
        leaf.sum[2] += uint64_t(blue) * pixels;
        leaf.pixels += pixels;
    }

    // Folds the tree down to at most colourCount (1 .. 256) colours and walks out the palette.
    // Meant to be called once, after all pixels are counted.
    ReducedPalette Reduce(int colourCount);

private:
    struct Node {
        // 64-bit sums: a picture of more than 2^24 pixels would wrap a 32-bit sum of 255s.
        uint64_t sum[3] = {0, 0, 0};
        uint32_t pixels = 0;
        uint32_t subtree = 0;
        uint8_t childMask = 0;
    };
    struct HeapEntry {
        uint8_t level;
        uint32_t index;
    };

    static constexpr std::array<uint32_t, 7> kLevelStart = {0, 1, 9, 73, 585, 4681, 37449};
    static constexpr std::array<uint16_t, 256> kSpread = SpreadLeafBits();

    Node& node(int level, uint32_t index) { return nodes_[kLevelStart[level] + index]; }
    Node& node(const HeapEntry& entry) { return node(entry.level, entry.index); }
    void BuildHeap();
    void SiftDown(size_t position);
    void FoldSmallest();
    void Walk(int level, uint32_t index, ReducedPalette& palette);

    std::vector<Node> nodes_;
    std::vector<HeapEntry> heap_;  // counted from 1; slot 0 unused
};
