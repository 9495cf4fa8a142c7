// The clipboard against real second clients on the test server: xclip both
// ways, a client that takes the selection and never answers, and a second
// Halvane program.

#include "HvClipboard.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvTimer.h"
#include "HvWidget.h"
#include "x11/HvSelectionX.h"

#include "support/HvChildProcess.h"
#include "support/HvTestWindow.h"
#include "support/HvWaitUntil.h"
#include "support/HvXclip.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using hvtest::HvChildProcess;
using hvtest::HvTestWindow;

namespace {

using Clock = std::chrono::steady_clock;

std::string outputPath(const std::string &name)
{
    return std::string(HV_TEST_OUTPUT_DIR) + "/clipboard_" + name;
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const char *selectionName(HvClipboard::Mode mode)
{
    return mode == HvClipboard::Primary ? "primary" : "clipboard";
}

// A text whose every line differs, so that a part lost, doubled or out of
// order shows.
std::string numberedLines(std::size_t size)
{
    // Whole lines are added until the size is reached, and the resize then cuts the last one, so
    // the result has exactly `size` bytes.
    std::string text;
    text.reserve(size + 32);
    for (int line = 0; text.size() < size; ++line)
        text += "line " + std::to_string(line) + " of the long text, ✓\n";
    text.resize(size);
    return text;
}

// A property as an owner left it on a requestor's window.
struct Property
{
    // Stays None when the window has no such property; both lists are then empty.
    Atom type = None;
    std::string bytes;       // format 8
    // Xlib passes 32-bit items as long, whatever the size of long, so reading them as uint32_t
    // would go wrong where long has 64 bits.
    std::vector<long> items; // format 32
};

Property readProperty(Display *display, Window window, Atom property)
{
    Property read;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // The length counts units of four bytes, so 1 << 24 asks for up to 64 MiB and the properties
    // of these tests come in one call. The False keeps the property: deleting an INCR property
    // would ask its owner for the first part.
    XGetWindowProperty(display, window, property, 0, 1 << 24, False, AnyPropertyType, &read.type,
                       &format, &count, &remaining, &data);
    if (format == 8)
        read.bytes.assign(reinterpret_cast<char *>(data), count);
    else if (format == 32)
        read.items.assign(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + count);
    if (data)
        XFree(data);
    return read;
}

class ClipboardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clipboard = HvClipboard::of(t.top);
        ASSERT_NE(clipboard, nullptr);
    }

    // Asks for the text of `mode` and turns the loop until it came.
    std::pair<bool, std::string> request(HvClipboard::Mode mode)
    {
        // The 30 seconds below are longer than the clipboard's default timeout of 2000 ms, so an
        // owner that stays silent shows as an answer of false and not as a failed wait.
        bool done = false;
        std::pair<bool, std::string> result{false, "(no answer)"};
        clipboard->requestText(
            nullptr,
            [&](bool received, const std::string &text) {
                EXPECT_FALSE(done) << "a request answered twice";
                done = true;
                result = {received, text};
            },
            mode);
        EXPECT_TRUE(hvtest::runTurnsUntil(
            *t.app.eventQueue(), [&] { return done; }, std::chrono::seconds(30)));
        return result;
    }

    // A requestor of the test's own that asks for `target` of CLIPBOARD into
    // `property` of `window` and waits, turning the loop, for the answer;
    // the property the owner named, None when it refused.
    Atom convertOnWindow(Window window, const char *target, Atom property)
    {
        // The owner asked here is the clipboard of this same process, so it can answer only while
        // the loop turns; a blocking wait for the event would never end.
        Display *display = t.display();
        XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                          XInternAtom(display, target, False), property, window, CurrentTime);
        XFlush(display);
        XEvent event{};
        // SelectionNotify is delivered without being selected, so the window needs no
        // XSelectInput. The check takes the event off the queue, so a later conversion on the same
        // window waits for its own answer.
        const bool answered = hvtest::runTurnsUntil(*t.app.eventQueue(), [&] {
            return XCheckTypedWindowEvent(display, window, SelectionNotify, &event);
        });
        EXPECT_TRUE(answered) << target;
        return answered ? event.xselection.property : None;
    }

    std::string xclipReads(HvClipboard::Mode mode, const std::string &target)
    {
        // xclip is a process of its own that asks this one for the text, so the helper gets the
        // queue to turn meanwhile.
        return hvtest::xclipReads(*t.app.eventQueue(), mode, target);
    }
    std::unique_ptr<HvChildProcess> xclipOffers(HvClipboard::Mode mode, const std::string &target,
                                                const std::string &bytes)
    {
        return hvtest::xclipOffers(*t.app.eventQueue(), t.display(), clipboard, mode, target,
                                   bytes);
    }
    int runUntilExit(HvChildProcess &program)
    {
        return hvtest::runUntilExit(*t.app.eventQueue(), program);
    }

    HvTestWindow t;
    HvClipboard *clipboard = nullptr;
};

} // namespace

TEST_F(ClipboardTest, XclipReadsEachTargetOfBothSelections)
{
    const std::string mixed = "Grüße, мир ✓";
    const std::string latin = "café";
    struct Case
    {
        std::string text;
        std::string target;
        std::string expected;
    };
    // In Latin-1, ü and ß are the single bytes FC and DF; the three Cyrillic letters and the tick
    // give one '?' each. The literals are split after \xDF and \xFF because a hexadecimal escape
    // takes in every hex digit that follows, and e and b are such digits.
    const std::vector<Case> cases = {
        {mixed, "UTF8_STRING", mixed},
        // Latin-1, with '?' for each character beyond it.
        {mixed, "STRING",
         "Gr\xFC\xDF"
         "e, ??? ?"},
        // TEXT is STRING when Latin-1 holds the text, UTF-8 otherwise.
        {latin, "TEXT", "caf\xE9"},
        {mixed, "TEXT", mixed},
        // Bytes that start no character become '?' in Latin-1.
        {"a\xFF"
         "b",
         "STRING", "a?b"},
    };
    for (HvClipboard::Mode mode : {HvClipboard::Clipboard, HvClipboard::Primary}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(selectionName(mode)) + " " + c.target + " of " + c.text);
            ASSERT_TRUE(clipboard->setText(c.text, mode));
            EXPECT_TRUE(clipboard->ownsText(mode));
            EXPECT_EQ(xclipReads(mode, c.target), c.expected);
        }
        const std::string targets = xclipReads(mode, "TARGETS");
        for (const char *target : {"TARGETS", "UTF8_STRING", "STRING", "TEXT", "MULTIPLE"})
            EXPECT_NE(targets.find(std::string(target) + "\n"), std::string::npos) << targets;
    }
    // The two selections hold texts of their own.
    ASSERT_TRUE(clipboard->setText("copied", HvClipboard::Clipboard));
    ASSERT_TRUE(clipboard->setText("selected", HvClipboard::Primary));
    EXPECT_EQ(xclipReads(HvClipboard::Clipboard, "UTF8_STRING"), "copied");
    EXPECT_EQ(xclipReads(HvClipboard::Primary, "UTF8_STRING"), "selected");
}

TEST_F(ClipboardTest, ReadsWhatXclipOffers)
{
    struct Case
    {
        HvClipboard::Mode mode;
        std::string target;
        std::string offered;
        std::string expected;
    };
    // In the last case the one byte E9 must come back as the two bytes of é in UTF-8.
    const std::vector<Case> cases = {
        {HvClipboard::Clipboard, "UTF8_STRING", "Grüße, мир ✓", "Grüße, мир ✓"},
        {HvClipboard::Primary, "UTF8_STRING", "selected ✓", "selected ✓"},
        // An owner that refuses UTF8_STRING is asked for Latin-1 STRING.
        {HvClipboard::Clipboard, "STRING", "caf\xE9", "café"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(selectionName(c.mode)) + " " + c.target);
        std::unique_ptr<HvChildProcess> xclip = xclipOffers(c.mode, c.target, c.offered);
        EXPECT_FALSE(clipboard->ownsText(c.mode));
        const std::pair<bool, std::string> result = request(c.mode);
        EXPECT_TRUE(result.first);
        EXPECT_EQ(result.second, c.expected);
        // The offering program has to live until the answer came, since a selection's text stays
        // with its owner and is fetched on request.
        xclip->stop(SIGTERM);
    }
}

TEST_F(ClipboardTest, FourMegabytesTravelInPartsBothWays)
{
    const std::string text = numberedLines(4 * 1024 * 1024);
    // With more than four chunks the text can't go in a single property, so the parts after the
    // first are tested too.
    ASSERT_GT(text.size(), 4 * HvSelectionX::of(t.app.nativeWindowHandle()->display)->chunkSize());
    ASSERT_TRUE(clipboard->setText(text));
    // The answer is an INCR property with the size, not the text.
    Display *display = t.display();
    const Window requestor =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "TEST_INCR", False);
    ASSERT_EQ(convertOnWindow(requestor, "UTF8_STRING", property), property);
    // Reading leaves the property in place, so the owner is still waiting for its deletion when
    // the window is destroyed below, before the first part was asked for.
    const Property incr = readProperty(display, requestor, property);
    EXPECT_EQ(incr.type, XInternAtom(display, "INCR", False));
    // An INCR property holds one 32-bit item, the size: here 4 * 1024 * 1024 = 4194304.
    EXPECT_EQ(incr.items, std::vector<long>{static_cast<long>(text.size())});
    // A requestor that goes away in the middle costs the owner nothing.
    XDestroyWindow(display, requestor);
    const std::string read = xclipReads(HvClipboard::Clipboard, "UTF8_STRING");
    EXPECT_EQ(read.size(), text.size());
    EXPECT_TRUE(read == text);

    // xclip sends a text this long through INCR too.
    const std::string other = numberedLines(4 * 1024 * 1024 + 7).substr(7);
    std::unique_ptr<HvChildProcess> xclip =
        xclipOffers(HvClipboard::Clipboard, "UTF8_STRING", other);
    const std::pair<bool, std::string> result = request(HvClipboard::Clipboard);
    EXPECT_TRUE(result.first);
    EXPECT_EQ(result.second.size(), other.size());
    EXPECT_TRUE(result.second == other);
}

TEST_F(ClipboardTest, ASilentOwnerTimesOutWhileTheLoopTurns)
{
    EXPECT_EQ(clipboard->timeout(), 2000);
    // A client that takes the selection and never reads its events.
    Display *silent = XOpenDisplay(nullptr);
    ASSERT_NE(silent, nullptr);
    const Window window =
        XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(silent, XInternAtom(silent, "CLIPBOARD", False), window, CurrentTime);
    // The request below travels on another connection. Without waiting for the server here it
    // could arrive before the change of owner and be answered as if there were none.
    XSync(silent, False);

    clipboard->setTimeout(300);
    EXPECT_EQ(clipboard->timeout(), 300);
    int ticks = 0;
    // With a tick every 10 ms, 300 ms allow about 30; the 10 asked for below are enough to prove
    // that the loop went on turning, with room for a slow machine.
    auto *timer = new HvTimer(t.top, 10);
    timer->hv__add_observer_timeout(nullptr, [&] { ++ticks; });
    timer->start();
    const Clock::time_point start = Clock::now();
    const std::pair<bool, std::string> result = request(HvClipboard::Clipboard);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_FALSE(result.first);
    EXPECT_EQ(result.second, "");
    // The lower bound shows that the request did not give up early; the upper one lies under the
    // default of 2000 ms, so the new timeout must have taken effect.
    EXPECT_GE(waited.count(), 300);
    EXPECT_LT(waited.count(), 1500);
    EXPECT_GE(ticks, 10);
    // Closing the connection destroys its window, and the server then leaves the selection without
    // an owner.
    XCloseDisplay(silent);

    // With no owner at all the answer is nothing, at once.
    const std::pair<bool, std::string> none = request(HvClipboard::Clipboard);
    EXPECT_FALSE(none.first);
}

TEST_F(ClipboardTest, AnOwnerThatVanishesInTheMiddleEndsTheRequestAtOnce)
{
    // The timeout is twice the 5 seconds allowed at the end, so a request that ended by timing out
    // would fail the test.
    clipboard->setTimeout(10000);
    Display *owner = XOpenDisplay(nullptr);
    ASSERT_NE(owner, nullptr);
    const Window window = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(owner, XInternAtom(owner, "CLIPBOARD", False), window, CurrentTime);
    XSync(owner, False);

    bool done = false;
    // Starts as true so that only an answer of false, not a callback that never ran, satisfies the
    // check.
    bool received = true;
    clipboard->requestText(nullptr, [&](bool got, const std::string &) {
        done = true;
        received = got;
    });
    // The owner promises a long text in parts, then its connection ends.
    bool promised = false;
    const Clock::time_point start = Clock::now();
    // The condition plays the owner between turns of the loop: it answers one SelectionRequest,
    // waits for the requestor to delete the property, and then closes the connection. `owner`
    // can't be null in the first branch, since closing needs the deletion events selected there.
    ASSERT_TRUE(hvtest::runTurnsUntil(*t.app.eventQueue(), [&] {
        XEvent event{};
        if (!promised && XCheckTypedWindowEvent(owner, window, SelectionRequest, &event)) {
            const XSelectionRequestEvent &asked = event.xselectionrequest;
            const long size = 1 << 20;
            XChangeProperty(owner, asked.requestor, asked.property,
                            XInternAtom(owner, "INCR", False), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&size), 1);
            XEvent notify{};
            // Giving back the requested property means the conversion succeeded; None would refuse
            // it.
            notify.xselection = {SelectionNotify,
                                 0,
                                 True,
                                 owner,
                                 asked.requestor,
                                 asked.selection,
                                 asked.target,
                                 asked.property,
                                 asked.time};
            // Must be selected before the requestor hears of the property: it may delete it at
            // once, and an event not yet selected is lost.
            XSelectInput(owner, asked.requestor, PropertyChangeMask);
            XSendEvent(owner, asked.requestor, False, NoEventMask, &notify);
            XSync(owner, False);
            promised = true;
        }
        // The requestor deletes the promise to ask for the first part.
        if (owner && XCheckTypedEvent(owner, PropertyNotify, &event) &&
            event.xproperty.state == PropertyDelete) {
            XCloseDisplay(owner);
            // Null keeps the condition from using the closed connection on later turns and the end
            // of the test from closing it twice.
            owner = nullptr;
        }
        return done;
    }));
    EXPECT_TRUE(promised);
    EXPECT_FALSE(received);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    if (owner)
        XCloseDisplay(owner);
}

TEST_F(ClipboardTest, MultipleAnswersEachPairAndRefusesUnknownTargets)
{
    ASSERT_TRUE(clipboard->setText("many ✓"));
    Display *display = t.display();
    const Window requestor =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom text = XInternAtom(display, "TEST_TEXT", False);
    const Atom latin = XInternAtom(display, "TEST_LATIN", False);
    const Atom unknown = XInternAtom(display, "TEST_UNKNOWN", False);
    const Atom list = XInternAtom(display, "TEST_LIST", False);
    // Three pairs of target and property, in that order, as longs because Xlib expects format 32
    // data so. The middle target is one the owner can't convert.
    const long pairs[] = {static_cast<long>(XInternAtom(display, "UTF8_STRING", False)),
                          static_cast<long>(text),
                          static_cast<long>(XInternAtom(display, "image/png", False)),
                          static_cast<long>(unknown),
                          static_cast<long>(XA_STRING),
                          static_cast<long>(latin)};
    XChangeProperty(display, requestor, list, XInternAtom(display, "ATOM_PAIR", False), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(pairs), 6);
    ASSERT_EQ(convertOnWindow(requestor, "MULTIPLE", list), list);
    const Property answered = readProperty(display, requestor, list);
    ASSERT_EQ(answered.items.size(), 6u);
    EXPECT_EQ(answered.items[1], static_cast<long>(text));
    // The owner marks a failed pair by writing None over its property in the list; the others
    // stay, so one refusal doesn't spoil the rest. Odd indices are the properties.
    EXPECT_EQ(answered.items[3], static_cast<long>(None));
    EXPECT_EQ(answered.items[5], static_cast<long>(latin));
    EXPECT_EQ(readProperty(display, requestor, text).bytes, "many ✓");
    EXPECT_EQ(readProperty(display, requestor, latin).bytes, "many ?");
    // None as the type means that the window has no such property: nothing was written for the
    // refused pair.
    EXPECT_EQ(readProperty(display, requestor, unknown).type, static_cast<Atom>(None));
    // A target the owner has no conversion for is refused whole.
    EXPECT_EQ(convertOnWindow(requestor, "image/png", text), static_cast<Atom>(None));
    XDestroyWindow(display, requestor);
}

TEST_F(ClipboardTest, TheApplicationsOwnTextComesBackAndClearGivesItUp)
{
    const std::string longText = numberedLines(1024 * 1024);
    ASSERT_TRUE(clipboard->setText(longText, HvClipboard::Clipboard));
    ASSERT_TRUE(clipboard->setText("primary ✓", HvClipboard::Primary));
    // text() answers at once and only with the application's own text: it is empty after clear()
    // here, and after another program took the selection in the last test.
    EXPECT_EQ(clipboard->text(HvClipboard::Primary), "primary ✓");
    const std::pair<bool, std::string> own = request(HvClipboard::Clipboard);
    EXPECT_TRUE(own.first);
    EXPECT_TRUE(own.second == longText);
    EXPECT_EQ(request(HvClipboard::Primary).second, "primary ✓");

    // A receiver deleted before the answer comes hears nothing.
    auto *receiver = new HvWidget(t.top);
    bool called = false;
    clipboard->requestText(receiver, [&](bool, const std::string &) { called = true; });
    delete receiver;
    // This request turns the loop, which gives an answer to the deleted receiver its chance to
    // come before the check.
    EXPECT_TRUE(request(HvClipboard::Clipboard).second == longText);
    EXPECT_FALSE(called);

    int lost = 0;
    clipboard->hv__add_observer_ownershipLost(nullptr, [&](int) { ++lost; });
    clipboard->clear(HvClipboard::Primary);
    EXPECT_FALSE(clipboard->ownsText(HvClipboard::Primary));
    EXPECT_EQ(clipboard->text(HvClipboard::Primary), "");
    EXPECT_FALSE(request(HvClipboard::Primary).first);
    // Events still on their way could report a loss late, so the count is checked only after
    // settling. Giving a selection up oneself is not a loss.
    EXPECT_TRUE(t.settle());
    EXPECT_EQ(lost, 0);
}

TEST_F(ClipboardTest, TwoHalvaneProgramsExchangeTextAndTakeTheSelectionFromEachOther)
{
    const std::string ours = "from the test ✓";
    ASSERT_TRUE(clipboard->setText(ours));
    const std::string got = outputPath("peer_got");
    HvChildProcess reader({HV_CLIPBOARD_PEER, "get", "clipboard", got});
    // The reader must get its text from this process, so the loop has to turn until it exits; 0
    // says that text came.
    ASSERT_EQ(runUntilExit(reader), 0);
    EXPECT_EQ(readFile(got), ours);

    std::vector<int> lost;
    clipboard->hv__add_observer_ownershipLost(nullptr, [&](int mode) { lost.push_back(mode); });
    const std::string offered = outputPath("peer_offers");
    // Written before the peer starts, which reads it right away.
    writeFile(offered, "from the peer ✓");
    HvChildProcess owner({HV_CLIPBOARD_PEER, "set", "clipboard", offered},
                         HvChildProcess::Options{HvChildProcess::Discarded});
    // The peer's output is discarded, so the report of the lost ownership is what tells that the
    // peer holds the selection.
    ASSERT_TRUE(hvtest::runTurnsUntil(
        *t.app.eventQueue(), [&] { return !lost.empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(lost, std::vector<int>{HvClipboard::Clipboard});
    EXPECT_FALSE(clipboard->ownsText());
    EXPECT_EQ(clipboard->text(), "");
    const std::pair<bool, std::string> result = request(HvClipboard::Clipboard);
    EXPECT_TRUE(result.first);
    EXPECT_EQ(result.second, "from the peer ✓");

    // Taking it back ends the peer, which waits for just that.
    ASSERT_TRUE(clipboard->setText(ours));
    EXPECT_EQ(runUntilExit(owner), 0);
}
