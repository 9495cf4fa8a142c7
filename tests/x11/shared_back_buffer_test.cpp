// The back buffer in memory shared with the X server: what a present puts on
// the window, on servers and connections that share memory and on those
// that do not; the order of drawing and the server's reading; and the
// segments' lifetime.

#include "HvColor.h"
#include "HvImage.h"
#include "HvNativeWindowHandle.h"
#include "HvPainter.h"
#include "HvRect.h"
#include "HvSystemWindow.h"
#include "HvWindowX.h"

#include "support/HvScopedEnvironment.h"
#include "support/HvTestDisplay.h"
#include "support/HvTestWindow.h"
#include "support/HvWaitUntil.h"
#include "support/HvXTest.h"

#include <gtest/gtest.h>

// After gtest, whose None Xlib's macro would spoil.
#include "x11/HvConnectionWatch.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using hvtest::HvXConnection;

namespace {

// Blocks of colours of their own, so that a rectangle copied from the wrong
// place shows.
void paintBlocks(HvImage &buffer)
{
    HvPainter painter(&buffer);
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 120; x += 7)
            painter.fillRect(HvRect(x, y, 7, 7), HvColor(x * 2, y * 2, 128));
}

uint32_t wordAt(const HvImage &image, int x, int y)
{
    return reinterpret_cast<const uint32_t *>(image.data())[y * image.width() + x];
}

struct PresentCase
{
    const char *what;
    std::vector<std::string> serverArguments;
    bool overTcp;
    double scale;
    bool shared;
};

} // namespace

// The area's device pixels reach the window as they are in the buffer,
// through shared memory where server and connection allow it and through
// the plain copy otherwise; the window keeps its white background around
// the area.
TEST(SharedBackBuffer, PresentCopiesTheAreaWhetherOrNotTheServerSharesMemory)
{
    const std::vector<PresentCase> cases = {
        {"local server", {}, false, 1.0, true},
        {"scale factor 2", {}, false, 2.0, true},
        {"scale factor 1.5", {}, false, 1.5, true},
        {"server without MIT-SHM", {"-extension", "MIT-SHM"}, false, 1.0, false},
        {"connection over TCP", {"-listen", "tcp"}, true, 1.0, false},
    };
    for (const PresentCase &c : cases) {
        SCOPED_TRACE(c.what);
        hvtest::HvFreshServer server(c.serverArguments);
        const std::string name = (c.overTcp ? "localhost" : "") + server.name();
        hvtest::HvScopedEnvironment display("DISPLAY", name.c_str());
        HvNativeWindowHandle parent;
        parent.scaleFactor = c.scale;
        HvWindowX window(&parent);
        ASSERT_TRUE(window.init());
        HvXConnection observer(server.name().c_str());
        window.show(true);
        XSync(window.nativeWindowHandle()->display, False);
        ASSERT_TRUE(hvtest::waitForViewable(observer.display(), window.windowId()));

        const int device = static_cast<int>(std::lround(120 * c.scale));
        HvImage buffer = window.newBackBuffer(HvSize(device, device));
        buffer.setScaleFactor(c.scale);
        EXPECT_EQ(window.sharesPixels(buffer), c.shared);
        paintBlocks(buffer);
        const HvRect area(15, 25, 50, 40);
        window.present(buffer, area);
        XSync(window.nativeWindowHandle()->display, False);

        const std::vector<uint32_t> screen =
            hvtest::readRegion(observer.display(), window.windowId(), 0, 0, device, device);
        ASSERT_EQ(screen.size(), static_cast<size_t>(device) * device);
        // Device pixels the area only touches may go either way.
        const auto inner = [&](int from, int to, int at) {
            return at >= std::ceil(from * c.scale) && at < std::floor(to * c.scale);
        };
        const auto outer = [&](int from, int to, int at) {
            return at >= std::floor(from * c.scale) && at < std::ceil(to * c.scale);
        };
        int wrong = 0;
        for (int y = 0; y < device; ++y) {
            for (int x = 0; x < device; ++x) {
                const uint32_t shown = screen[y * device + x];
                if (inner(area.left(), area.right(), x) && inner(area.top(), area.bottom(), y))
                    wrong += shown != wordAt(buffer, x, y);
                else if (!outer(area.left(), area.right(), x) ||
                         !outer(area.top(), area.bottom(), y))
                    wrong += shown != 0xFFFFFFFFu;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Drawing that follows a present waits until the server has read the
// present's pixels. Another client holds the server grabbed for a moment,
// so that the present is still unread when the application draws on.
TEST(SharedBackBuffer, DrawingAfterAPresentLeavesThePresentedPixels)
{
    hvtest::HvTestWindow t;
    ASSERT_TRUE(t.show());
    HvSystemWindow *window = t.window();
    ASSERT_TRUE(window->nativeWindowHandle());
    const HvSize size = window->backBuffer()->size();
    window->backBuffer()->fill(HvColor(200, 0, 0));
    window->markPainted(HvRect(HvPoint(0, 0), size));

    HvXConnection grabber;
    XGrabServer(grabber.display());
    grabber.sync();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XUngrabServer(grabber.display());
        XFlush(grabber.display());
    });
    window->present();
    window->backBuffer()->fill(HvColor(0, 0, 200));
    release.join();
    XSync(window->nativeWindowHandle()->display, False);
    EXPECT_EQ(t.screenRgb(HvPoint(10, 10)), 0xC80000u);
    EXPECT_EQ(t.screenRgb(HvPoint(size.width() - 1, size.height() - 1)), 0xC80000u);
}

namespace {

struct Segment
{
    int id;
    unsigned mode;
    int attached;
};

// This process's System V segments, from the kernel's table.
std::vector<Segment> ownSegments()
{
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    std::vector<Segment> found;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key, size;
        int id, creator, lastUser, attached;
        std::string mode;
        if (fields >> key >> id >> mode >> size >> creator >> lastUser >> attached &&
            creator == getpid())
            found.push_back({id, static_cast<unsigned>(std::stoul(mode, nullptr, 8)), attached});
    }
    return found;
}

const unsigned removalMark = 01000; // SHM_DEST

} // namespace

// A segment is marked for removal once the server holds it, so it goes
// with the last process attached, however they end. A new buffer takes
// over from the old one, whose pixels stay with their image after the
// server and even the window have let go.
TEST(SharedBackBuffer, SegmentsAreMarkedForRemovalAndGoWithTheirLastHolder)
{
    if (!std::ifstream("/proc/sysvipc/shm"))
        GTEST_SKIP() << "no /proc/sysvipc/shm to read the segments from";
    HvImage first;
    {
        HvWindowX window;
        ASSERT_TRUE(window.init());
        Display *display = window.nativeWindowHandle()->display;
        first = window.newBackBuffer(HvSize(64, 48));
        ASSERT_TRUE(window.sharesPixels(first));
        std::vector<Segment> segments = ownSegments();
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_TRUE(segments[0].mode & removalMark);
        EXPECT_EQ(segments[0].attached, 2); // this process and the server
        const int firstId = segments[0].id;

        HvImage second = window.newBackBuffer(HvSize(64, 48));
        EXPECT_TRUE(window.sharesPixels(second));
        EXPECT_FALSE(window.sharesPixels(first));
        XSync(display, False);
        segments = ownSegments();
        ASSERT_EQ(segments.size(), 2u);
        for (const Segment &segment : segments)
            EXPECT_EQ(segment.attached, segment.id == firstId ? 1 : 2);
    }
    // The window and its connection are gone; the image still draws.
    first.fill(HvColor(1, 2, 3));
    EXPECT_EQ(wordAt(first, 63, 47), 0xFF010203u);
    first = HvImage();
    EXPECT_TRUE(hvtest::waitUntil([] { return ownSegments().empty(); }));
}

// Tests that count this process's segments start with none: those of
// windows of earlier tests go once the server has let go of them.
class SharedBackBufferSegments : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::ifstream("/proc/sysvipc/shm"))
            GTEST_SKIP() << "no /proc/sysvipc/shm to read the segments from";
        ASSERT_TRUE(hvtest::waitUntil([] { return ownSegments().empty(); }));
    }
};

// The back buffer is made when it is first drawn on or shown: a window
// given several sizes before it paints holds no segment until then, and
// one after, of the last size and filled with the ground the window had at
// that size.
TEST_F(SharedBackBufferSegments, AWindowSizedBeforeItPaintsMakesOneBufferOfItsLastSize)
{
    hvtest::HvTestWindow t(HvSize(40, 30));
    HvSystemWindow *window = t.window();
    ASSERT_TRUE(window->nativeWindowHandle());
    window->setSize(HvSize(50, 40));
    window->setBackgroundColor(HvColor(10, 20, 30));
    window->setSize(HvSize(64, 48));
    window->setBackgroundColor(HvColor(200, 100, 0));
    EXPECT_TRUE(ownSegments().empty());
    const HvImage *buffer = window->backBuffer();
    ASSERT_EQ(buffer->size(), HvSize(64, 48));
    EXPECT_EQ(ownSegments().size(), 1u);
    EXPECT_EQ(wordAt(*buffer, 0, 0), 0xFF0A141Eu);
    EXPECT_EQ(wordAt(*buffer, 63, 47), 0xFF0A141Eu);
}

// A configure that keeps the size, such as a move, keeps the buffer and its
// segment, filled with the ground again as a new buffer would be; a new
// size makes a new one.
TEST_F(SharedBackBufferSegments, AMoveKeepsTheBufferAndANewSizeMakesANewOne)
{
    hvtest::HvTestWindow t(HvSize(64, 48));
    HvSystemWindow *window = t.window();
    ASSERT_TRUE(window->nativeWindowHandle());
    ASSERT_TRUE(t.show());
    HvImage *buffer = window->backBuffer();
    ASSERT_EQ(ownSegments().size(), 1u);
    const int segment = ownSegments()[0].id;
    // A mark the configure's fresh fill and repaint go over.
    buffer->fill(HvColor(1, 2, 3));

    HvXConnection observer;
    XMoveWindow(observer.display(), window->nativeWindowHandle()->window, 30, 20);
    observer.sync();
    ASSERT_TRUE(t.runUntil([&] { return wordAt(*window->backBuffer(), 0, 0) != 0xFF010203u; }));
    EXPECT_NE(wordAt(*window->backBuffer(), 63, 47), 0xFF010203u);
    const std::vector<Segment> after = ownSegments();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, segment);

    window->setSize(HvSize(80, 60));
    EXPECT_EQ(window->backBuffer()->size(), HvSize(80, 60));
}

// The trap takes the errors of the requests from its first one on, which
// would otherwise end the program, and tells whether one came.
TEST(SharedBackBuffer, ErrorTrapCatchesTheErrorsOfTheRequestsItCovers)
{
    HvXConnection connection;
    Display *display = connection.display();
    HvConnectionWatch::beginErrorTrap(display, NextRequest(display));
    XSync(display, False);
    EXPECT_FALSE(HvConnectionWatch::endErrorTrap(display));

    HvConnectionWatch::beginErrorTrap(display, NextRequest(display));
    XFreePixmap(display, 0x3FFFFF); // no such pixmap
    XSync(display, False);
    EXPECT_TRUE(HvConnectionWatch::endErrorTrap(display));
    EXPECT_FALSE(HvConnectionWatch::endErrorTrap(display));
}
