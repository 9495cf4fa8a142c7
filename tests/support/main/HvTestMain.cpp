#include "HvFont.h"
#include "HvImage.h"
#include "HvPainter.h"
#include "support/HvTestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if HV_TEST_NEEDS_DISPLAY
namespace {

// Each test case runs in a program of its own. The first text a program
// measures loads the font configuration, which takes long enough under the
// sanitizers to push a test's clicks apart; loading it here gives every case
// the warm start it has in the middle of a run.
void loadFonts()
{
    HvImage picture(1, 1, nullptr, HvImage::ARGB32);
    HvPainter painter(&picture);
    painter.setFont(HvFont());
    painter.getTextWidth("x");
}

} // namespace
#endif

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
#if HV_TEST_NEEDS_DISPLAY
    hvtest::ensurePrivateDisplay();
    loadFonts();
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
