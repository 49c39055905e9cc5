/*
 * Holds the effects as a fixed table of pairs, each a switch test and an apply function, and
 * RunEffectChain applies in order each step whose test holds. A switched-on feather turns off both
 * buttonize and shadow. The shadow questions read the same table, so they follow any change in the
 * order.
 */
#include "document/EffectChain.h"

#include "codec/ImgKit.h"
#include "image/ShapeEffects.h"
#include "image/ToneTable.h"

#include <algorithm>

namespace {

bool SharpenOn(const DocumentOptions& options) {
    return options.Sharpen && options.Value > 0;
}

void Sharpen(DocumentOptions& options, RgbImage& picture) {
    // A refused call leaves the picture as it was, unsharpened.
    ImgSharpenInPlace(picture, int(options.Value * 0.5));
}

bool ToneFiltersOn(const DocumentOptions& options) {
    // Only PhotoFilter switches the tone group on; each filter inside it also needs its own
    // switch.
    return options.PhotoFilter != 0;
}

void ApplyToneFilters(DocumentOptions& options, RgbImage& picture) {
    if (options.AutoLevel) ToneTable().AutoLevels(picture, 0);
    // The gamma pass needs both the switch and a nonzero gamma; a gamma of 12 becomes 10 before
    // the levels are built.
    if (options.Gamma && options.DGamma != 0) {
        options.DGamma = std::clamp(options.DGamma, 0.0, 10.0);  // the clamped value stays in the option
        ToneTable levels;
        levels.BuildLevels(0, 255, 0, 255, options.DGamma);
        levels.Apply(picture);
    }
    if (options.BW) ToneTable().Desaturate(picture);
    if (options.Boost) ToneTable().ColorBoost(picture, options.IBoost);
    if (options.Contrast || options.Bright) {
        ToneTable curve;
        // A switched-off brightness or contrast goes in as 0, so one curve carries either or both.
        curve.BuildBrightnessContrast(options.Bright ? options.IBright : 0, options.Contrast ? options.IContrast : 0);
        curve.Apply(picture);
    }
}

bool FeatherOn(const DocumentOptions& options) {
    return options.Feather != 0;
}

void Feather(DocumentOptions& options, RgbImage& picture) {
    ApplyFeather(picture, uint32_t(options.BackColor));
}

// Feather excludes buttonize and shadow.
bool ButtonizeOn(const DocumentOptions& options) {
    return options.Butonize && !options.Feather;
}

void Buttonize(DocumentOptions&, RgbImage& picture) {
    ApplyButtonize(picture);
}

bool BorderOn(const DocumentOptions& options) {
    return options.Border != 0;
}

void Border(DocumentOptions&, RgbImage& picture) {
    AddBorder(picture);
}

bool ShadowOn(const DocumentOptions& options) {
    return options.Shadow && !options.Feather;
}

void Shadow(DocumentOptions& options, RgbImage& picture) {
    AddShadow(picture, uint32_t(options.BackColor));
}

}  // namespace

// The border comes before the shadow so that the shadow falls outside it.
const std::vector<EffectStep>& EffectChain() {
    static const std::vector<EffectStep> chain = {
        {&SharpenOn, &Sharpen}, {&ToneFiltersOn, &ApplyToneFilters},
        {&FeatherOn, &Feather}, {&ButtonizeOn, &Buttonize},
        {&BorderOn, &Border},   {&ShadowOn, &Shadow},
    };
    return chain;
}

void RunEffectChain(DocumentOptions& options, RgbImage& picture) {
    // Each test reads the options as the earlier steps left them, since an apply may change its
    // option.
    for (const EffectStep& step : EffectChain())
        if (step.on(options)) step.apply(options, picture);
}

bool ShadowDrawn(const DocumentOptions& options) {
    return ShadowOn(options);
}

bool ShadowWritesFirst(const DocumentOptions& options) {
    const std::vector<EffectStep>& chain = EffectChain();
    const auto first =
        std::find_if(chain.begin(), chain.end(), [&](const EffectStep& step) { return step.on(options); });
    // The test function's address identifies the shadow step. With only Shadow on, every earlier
    // test fails and the shadow is first. With Border also on, the border comes first and the
    // answer is false.
    return first != chain.end() && first->on == &ShadowOn;
}
