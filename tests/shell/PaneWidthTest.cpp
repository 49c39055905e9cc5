/*
 * Checks the settings column width: no measurement gives 120, a measurement from 10 to 10000 is
 * kept, and any other value gives 200.
 */
#include "shell/PaneWidth.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(PaneWidth, MeasuredWidthUnlessImplausible) {
    struct Case {
        std::optional<int> measured;
        int width;
    };
    for (const Case& c : std::vector<Case>{
             {std::nullopt, 120}, {9, 200}, {10, 10}, {185, 185}, {10000, 10000}, {10001, 200}, {-5, 200}}) {
        EXPECT_EQ(SettingsColumnWidth(c.measured), c.width) << c.measured.value_or(-999);
    }
}
