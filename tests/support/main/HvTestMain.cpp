#include "support/HvTestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
#if HV_TEST_NEEDS_DISPLAY
    hvtest::ensurePrivateDisplay();
#else
    // Headless programs must not reach any X server, the user's included.
    unsetenv("DISPLAY");
#endif
    int result = RUN_ALL_TESTS();
#if HV_TEST_NEEDS_DISPLAY
    hvtest::stopPrivateDisplay();
#endif
    return result;
}
