/*
 * Checks that running the application without a system window returns 1 and prints one error line,
 * however it was constructed and whether or not it may block.
 */
#include "HvEventQueue.h"
#include "HvMain.h"

#include <gtest/gtest.h>

TEST(Main, ExecWithoutAWindowReportsAndReturnsOne)
{
    char name[] = "app";
    char flag[] = "--anything";
    char *argv[] = {name, flag, nullptr};
    for (bool block : {true, false}) {
        for (bool withArguments : {false, true}) {
            HvMain app = withArguments ? HvMain(2, argv) : HvMain();
            ASSERT_NE(app.eventQueue(), nullptr);
            EXPECT_EQ(app.topWidget(), nullptr);
            EXPECT_EQ(app.nativeWindowHandle(), nullptr);
            // Capturing starts after construction, so only what exec itself prints is compared.
            testing::internal::CaptureStderr();
            EXPECT_EQ(app.exec(block), 1) << block;
            EXPECT_EQ(
                testing::internal::GetCapturedStderr(),
                "[Error] int HvMain::HvMainImpl::exec(bool): the system window not defined\n");
        }
    }
}
