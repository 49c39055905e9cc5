/*
 * Checks RangeOf, which gives the allowed low and high bound for an integer option looked up by
 * section and name, and gives nothing for text options or for an unknown pair. The first test ties
 * it to DocumentOptionTable so that every integer default lies inside its range. The second pins
 * selected bounds, including cases where the same option name has different ranges in different
 * sections.
 */
#include "settings/DocumentOptions.h"
#include "settings/OptionRanges.h"

#include <gtest/gtest.h>

TEST(OptionRanges, EveryIntegerOptionHasARangeThatHoldsItsDefault) {
    for (const OptionSpec& spec : DocumentOptionTable()) {
        const std::optional<OptionRange> range = RangeOf(spec.section, spec.name);
        // Text options have no range at all, so a range returned for one fails the test.
        if (spec.type == OptionType::Text) {
            EXPECT_FALSE(range) << spec.name;
            continue;
        }
        ASSERT_TRUE(range) << spec.section << "/" << spec.name;
        EXPECT_LE(range->low, spec.defaultInteger) << spec.name;
        EXPECT_GE(range->high, spec.defaultInteger) << spec.name;
    }
}

TEST(OptionRanges, FollowTheControlsAndWhatThePipelineTakes) {
    struct Case {
        const char* section;
        const char* name;
        // 64-bit bounds so that 4294967295 and INT32_MIN fit in the same type.
        int64_t low;
        int64_t high;
    };
    const Case cases[] = {
        {"Settings", "Border", 0, 1},
        {"Settings", "JPG", 0, 100},
        {"Resize", "Type", 0, 4},
        {"Resize", "Percent", 1, 1000},
        {"Resize", "Width", 0, 4294967295},
        {"Font", "Width", INT32_MIN, INT32_MAX},
        {"Sharpen", "Value", 0, 100},
        {"Settings", "IContrast", -127, 127},
        {"Settings", "IBoost", 0, 255},
        {"Settings", "DGamma", 0, 1000},
        {"Settings", "BackColor", 0, 0xFFFFFF},
        {"Font", "Size", 1, 3999},
        {"Font", "Align", 0, 2},
    };
    for (const Case& c : cases) {
        const std::optional<OptionRange> range = RangeOf(c.section, c.name);
        ASSERT_TRUE(range) << c.name;
        EXPECT_EQ(range->low, c.low) << c.section << "/" << c.name;
        EXPECT_EQ(range->high, c.high) << c.section << "/" << c.name;
    }
    // An unknown name gives no range.
    EXPECT_FALSE(RangeOf("Resize", "NoSuchOption"));
    // Percent exists only under Resize, so the same name under Font gives no range.
    EXPECT_FALSE(RangeOf("Font", "Percent"));
}
