/*
 * Checks the gamma slider mapping both ways: position 100 is gamma 1.0, each step below it is 0.01
 * and each step above it 0.02 (140 is 1 + 40 × 0.02 = 1.8), and gammas out of range, NaN included,
 * clamp to 0 or 200.
 */
#include "shell/GammaSlider.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

TEST(GammaSlider, PositionsAndValuesMapBothWays) {
    const std::pair<int, double> values[] = {{0, 0.0},    {29, 0.29}, {99, 0.99}, {100, 1.0},
                                             {101, 1.02}, {140, 1.8}, {200, 3.0}};
    for (const auto& [position, gamma] : values) EXPECT_DOUBLE_EQ(GammaFromPosition(position), gamma) << position;
    const std::pair<double, int> positions[] = {
        {1.0, 100},  {1.8, 140},  {0.5, 50},   {0.0, 0},  {3.0, 200},
        {1.03, 101}, {0.999, 99}, {10.0, 200}, {-2.0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, 200}};
    for (const auto& [gamma, position] : positions) EXPECT_EQ(PositionFromGamma(gamma), position) << gamma;
}
