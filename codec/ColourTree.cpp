#include "codec/ColourTree.h"

#include <utility>

ColourTree::ColourTree() : nodes_(kLevelStart.back()) {}

void ColourTree::BuildHeap() {
    heap_.assign(1, HeapEntry{0, 0});
    const uint32_t leafCount = kLevelStart[kLeafLevel + 1] - kLevelStart[kLeafLevel];
    for (uint32_t leafIndex = 0; leafIndex < leafCount; ++leafIndex) {
        Node& leaf = node(kLeafLevel, leafIndex);
        if (leaf.pixels == 0) continue;
        heap_.push_back(HeapEntry{uint8_t(kLeafLevel), leafIndex});
        leaf.subtree = leaf.pixels;
        uint32_t child = leafIndex;
        for (int level = kLeafLevel - 1; level >= 0; --level) {
            Node& ancestor = node(level, child >> 3);
            ancestor.subtree += leaf.pixels;
            ancestor.childMask = uint8_t(ancestor.childMask | 1u << (child & 7));
            child >>= 3;
        }
    }
    for (size_t position = heap_.size() - 1; position >= 1; --position) SiftDown(position);
}

// Moves an entry towards the leaves while its smaller child is strictly smaller; on equal
// children the left one is taken.
void ColourTree::SiftDown(size_t position) {
    const size_t last = heap_.size() - 1;
    for (;;) {
        size_t child = position * 2;
        if (child > last) return;
        if (child + 1 <= last && node(heap_[child + 1]).subtree < node(heap_[child]).subtree) ++child;
        if (node(heap_[child]).subtree >= node(heap_[position]).subtree) return;
        std::swap(heap_[child], heap_[position]);
        position = child;
    }
}

// Merges the smallest subtree into its parent. The top is never the root while more than
// one entry is left: every entry below a heap entry in the tree has a strictly smaller count.
void ColourTree::FoldSmallest() {
    const HeapEntry top = heap_[1];
    const HeapEntry parent{uint8_t(top.level - 1), top.index >> 3};
    Node& from = node(top);
    Node& into = node(parent);
    if (into.pixels > 0) {
        heap_[1] = heap_.back();
        heap_.pop_back();
    } else {
        heap_[1] = parent;
    }
    into.pixels += from.pixels;
    for (int channel = 0; channel < 3; ++channel) into.sum[channel] += from.sum[channel];
    into.childMask = uint8_t(into.childMask & ~(1u << (top.index & 7)));
    SiftDown(1);
}

// Children first, from bit 7 down to bit 0, then the node itself.
void ColourTree::Walk(int level, uint32_t index, ReducedPalette& palette) {
    Node& here = node(level, index);
    if (level < kLeafLevel) {
        for (int bit = 7; bit >= 0; --bit)
            if (here.childMask & (1u << bit)) Walk(level + 1, index << 3 | uint32_t(bit), palette);
    }
    if (here.pixels == 0) return;
    const uint64_t half = here.pixels / 2;
    const int entry = palette.count++;
    palette.red[entry] = uint8_t((here.sum[0] + half) / here.pixels);
    palette.green[entry] = uint8_t((here.sum[1] + half) / here.pixels);
    palette.blue[entry] = uint8_t((here.sum[2] + half) / here.pixels);
}

ReducedPalette ColourTree::Reduce(int colourCount) {
    BuildHeap();
    while (heap_.size() - 1 > size_t(colourCount)) FoldSmallest();
    ReducedPalette palette;
    Walk(0, 0, palette);
    return palette;
}
