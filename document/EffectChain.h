#pragma once
// The effects of a run in the order they write to the processed picture. The pipeline runs the
// switched-on steps in this order, and what depends on which effect writes first (the shadow's
// canvas) asks the chain, so a new step or a new order needs no second list kept in step.

#include "picture/RgbImage.h"
#include "settings/DocumentOptions.h"

#include <vector>

struct EffectStep {
    bool (*on)(const DocumentOptions& options);
    // May hold its own option to the range it can use (the gamma).
    void (*apply)(DocumentOptions& options, RgbImage& picture);
};

const std::vector<EffectStep>& EffectChain();
// Every switched-on step, in order.
void RunEffectChain(DocumentOptions& options, RgbImage& picture);
// The shadow is drawn: switched on and not excluded by the feather.
bool ShadowDrawn(const DocumentOptions& options);
// The shadow is the first switched-on step, so nothing writes to the picture before it.
bool ShadowWritesFirst(const DocumentOptions& options);
