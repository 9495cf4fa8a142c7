/*
 * Runs xclip through a shell as the other side of a copy or paste, passing the data through files
 * in the test output folder. While xclip runs, the application's loop keeps turning, because xclip
 * can depend on the application's answers; a blocking wait would leave both stuck.
 */
#include "support/HvXclip.h"

#include "support/HvWaitUntil.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace hvtest {

namespace {

const char *selectionName(HvClipboard::Mode mode)
{
    return mode == HvClipboard::Primary ? "primary" : "clipboard";
}

std::string xclipFile(const char *name)
{
    return std::string(HV_TEST_OUTPUT_DIR) + "/xclip_" + name;
}

} // namespace

// A wait of zero milliseconds only polls, and a negative status means the program has not ended,
// so the loop gets its turn between polls.
int runUntilExit(HvEventQueue &queue, HvChildProcess &program)
{
    int status = -1;
    runTurnsUntil(
        queue,
        [&] {
            status = program.waitForExit(std::chrono::milliseconds(0));
            return status >= 0;
        },
        std::chrono::seconds(30));
    return status;
}

// The output goes to a file: a long text would fill a pipe that nobody
// reads before xclip ends.
std::string xclipReads(HvEventQueue &queue, HvClipboard::Mode mode, const std::string &target)
{
    const std::string path = xclipFile("out");
    // Output left by an earlier call must not pass for this one's.
    std::remove(path.c_str());
    HvChildProcess xclip({"sh", "-c",
                          std::string("exec xclip -o -selection ") + selectionName(mode) + " -t " +
                              target + " > " + path});
    EXPECT_EQ(runUntilExit(queue, xclip), 0) << "xclip -o -t " << target;
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// -quiet keeps xclip in the foreground, where the test can stop it.
std::unique_ptr<HvChildProcess> xclipOffers(HvEventQueue &queue, _XDisplay *observer,
                                            HvClipboard *clipboard, HvClipboard::Mode mode,
                                            const std::string &target, const std::string &bytes)
{
    const std::string path = xclipFile("in");
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the shell opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // With exec, xclip replaces the shell, so stopping the child process stops xclip itself.
    auto xclip = std::make_unique<HvChildProcess>(
        std::vector<std::string>{"sh", "-c",
                                 std::string("exec xclip -i -quiet -selection ") +
                                     selectionName(mode) + " -t " + target + " < " + path},
        HvChildProcess::Options{HvChildProcess::Discarded});
    const Atom atom =
        XInternAtom(observer, mode == HvClipboard::Primary ? "PRIMARY" : "CLIPBOARD", False);
    EXPECT_TRUE(runTurnsUntil(queue, [&] {
        // Neither half is enough alone: the selection also has an owner while the application
        // still holds it, and ownsText is also false when nobody does.
        return XGetSelectionOwner(observer, atom) != None && !clipboard->ownsText(mode);
    }));
    return xclip;
}

} // namespace hvtest
