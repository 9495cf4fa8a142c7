#ifndef HVTESTKITGTEST_H
#define HVTESTKITGTEST_H

// GoogleTest helpers of Halvane's test kit.

#include "HvTestKit.h"

#include <gtest/gtest.h>

namespace hvtest {

// A fixture base whose tests talk to the test display (see
// ensureTestDisplay): it is chosen before the members of a derived fixture,
// the application among them, are made.
class HvGuiTest : public testing::Test
{
protected:
    HvGuiTest() { ensureTestDisplay(); }
};

// The predicate behind HV_EXPECT_GOLDEN and HV_ASSERT_GOLDEN.
inline testing::AssertionResult matchesGolden(const char *imageText, const char *, const char *,
                                              const HvImage &image, const std::string &golden,
                                              int tolerance)
{
    const HvGoldenResult result = compareWithGolden(image, golden, tolerance);
    if (result.matched)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << imageText << ": " << result.message;
}

} // namespace hvtest

// Compares a picture with a golden PNG within a per-channel tolerance; on a
// mismatch the failure names the pictures written (see compareWithGolden).
#define HV_EXPECT_GOLDEN(image, golden, tolerance)                                                 \
    EXPECT_PRED_FORMAT3(::hvtest::matchesGolden, image, golden, tolerance)
#define HV_ASSERT_GOLDEN(image, golden, tolerance)                                                 \
    ASSERT_PRED_FORMAT3(::hvtest::matchesGolden, image, golden, tolerance)

#endif
