/*
 * Checks the exact line hvLog writes to stderr for levels 0 to 3 and for one value on either side
 * of that range.
 */
#include "HvLog.h"

#include <gtest/gtest.h>

TEST(Log, WritesOneLinePerReportWithLevelSignatureAndMessage)
{
    struct Case
    {
        int level;
        const char *expected;
    };
    const Case cases[] = {
        {0, "[Debug] void f(int): a\n"},   {1, "[Info] void f(int): a\n"},
        {2, "[Warning] void f(int): a\n"}, {3, "[Error] void f(int): a\n"},
        {4, "[Unknown] void f(int): a\n"}, {-1, "[Unknown] void f(int): a\n"},
    };
    for (const Case &c : cases) {
        // Capturing starts afresh for each case, so a line is compared alone.
        testing::internal::CaptureStderr();
        hvLog(c.level, "void f(int)", "a");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << "level " << c.level;
    }
}
