/*
 * Turns test steps such as a click, a drag or typed text into input on the X server, and reads
 * back what the window shows. A pointer step checks its target, maps a widget point to a screen
 * pixel and sends the input over the driver's own display connection. It then runs the application
 * until it settles, so the next step meets an application that has already reacted. The time of
 * the last press is shared by the clicking steps to keep separate clicks from merging. A test
 * calls show first, because the target check rejects a window that is not on the screen.
 */
#include "support/HvDriver.h"

#include "HvEventQueue.h"
#include "HvMain.h"
#include "HvNativeWindowHandle.h"
#include "HvSystemWindow.h"
#include "HvWidget.h"
#include "support/HvWaitUntil.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace hvtest {

namespace {

// Tries the short names first, then the X names, so "Esc" and "Escape" both work. Case matters in
// the table. "+" needs its entry because X knows that key as "plus".
unsigned long keySymbolOf(const std::string &key)
{
    static const std::map<std::string, unsigned long> shortNames = {
        {"Ctrl", XK_Control_L}, {"Control", XK_Control_L}, {"Shift", XK_Shift_L},
        {"Alt", XK_Alt_L},      {"Super", XK_Super_L},     {"Meta", XK_Meta_L},
        {"Enter", XK_Return},   {"Esc", XK_Escape},        {"Space", XK_space},
        {"Del", XK_Delete},     {"Plus", XK_plus},         {"+", XK_plus}};
    const auto known = shortNames.find(key);
    if (known != shortNames.end())
        return known->second;
    const KeySym symbol = XStringToKeysym(key.c_str());
    if (symbol == NoSymbol)
        throw HvTestError("no key is called \"" + key + "\"");
    return symbol;
}

// The code points of UTF-8 text; malformed bytes stop the test.
std::vector<uint32_t> codePoints(const std::string &text)
{
    std::vector<uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80       ? 1
                           : byte >> 5 == 6  ? 2
                           : byte >> 4 == 14 ? 3
                           : byte >> 3 == 30 ? 4
                                             : 0;
        if (length == 0 || i + length > text.size())
            throw HvTestError("type: the text is not UTF-8 at byte " + std::to_string(i));
        // The mask keeps the payload bits of the lead byte. For "é", bytes C3 A9, the length is 2
        // and the mask 0xFF >> 3 = 0x1F, leaving 3; the next byte adds 0x29, so 3 << 6 | 0x29 =
        // 0xE9.
        uint32_t point = length == 1 ? byte : byte & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2)
                throw HvTestError("type: the text is not UTF-8 at byte " + std::to_string(i));
            point = point << 6 | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

unsigned long keySymbolOfCharacter(uint32_t point)
{
    if (point == '\n')
        return XK_Return;
    if (point == '\t')
        return XK_Tab;
    // X numbers the printable Latin-1 symbols like their code points. Other characters use the
    // Unicode range of key symbols: the euro sign, U+20AC, becomes 0x010020AC.
    if ((point >= 0x20 && point <= 0x7E) || (point >= 0xA0 && point <= 0xFF))
        return point;
    return 0x01000000 | point;
}

// Taps the key of a symbol, with Shift around it when the symbol sits on
// the key's shifted level. `key` is the symbol's key, borrowed if need be;
// it must stay borrowed until the application has read the key.
void sendCharacter(Display *display, unsigned long symbol, const HvBorrowedKey &key)
{
    if (key.keyCode() == 0)
        throw HvTestError("the keyboard has no free key code for the symbol 0x" + [&] {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%lx", symbol);
            return std::string(hex);
        }());
    // Level 0 is the plain key and level 1 the one with Shift. With "a" and "A" on one key, "A"
    // differs from level 0 and equals level 1, so it needs Shift. A symbol found on both levels is
    // tapped plain.
    const bool shifted =
        XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.keyCode()), 0, 0) != symbol &&
        XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.keyCode()), 0, 1) == symbol;
    if (shifted)
        pressKey(display, XK_Shift_L);
    tapKey(display, symbol);
    if (shifted)
        releaseKey(display, XK_Shift_L);
}

} // namespace

HvDriver::HvDriver(HvMain &app)
    : m_app(app)
{
    if (!app.topWidget())
        throw HvTestError(
            "the application has no window to drive: make its top-level widget first");
}

HvWidget *HvDriver::topWidget() const
{
    return m_app.topWidget();
}

unsigned long HvDriver::windowId() const
{
    HvWidget *top = topWidget();
    HvSystemWindow *window = top ? top->systemWindow() : nullptr;
    if (!window || !window->nativeWindowHandle())
        throw HvTestError("the application has no native window (could it open the display?)");
    return window->windowId();
}

void HvDriver::show()
{
    HvWidget *top = topWidget();
    top->show();
    const unsigned long window = windowId();
    if (!runUntil([&] { return isViewable(m_connection.display(), window); }))
        throw HvTestError("the window did not appear on the screen");
    // The focus has to wait until the window is viewable, since X refuses the keyboard focus to a
    // window that is not.
    if (!focusWindow(m_connection.display(), window))
        throw HvTestError("the window did not get the keyboard focus");
    settleOrThrow("showing the window");
}

void HvDriver::checkTarget(const HvWidget *widget, const char *what) const
{
    if (!widget)
        throw HvTestError(std::string(what) + ": no widget (null)");
    if (!topWidget()->isVisible() || !isViewable(m_connection.display(), windowId()))
        throw HvTestError(std::string(what) + " " + widgetPath(widget) +
                          ": the window is not on the screen (call show first)");
    // The outermost hidden widget on the way up is the one to name.
    const HvWidget *hidden = nullptr;
    // The loop goes on to the root instead of stopping at the first hit, so the last hidden widget
    // it stores is the outermost.
    for (const HvWidget *up = widget; up; up = up->parentWidget()) {
        if (!up->isVisible())
            hidden = up;
    }
    if (hidden)
        throw HvTestError(std::string(what) + " " + widgetPath(widget) + ": " +
                          (hidden == widget ? "it is hidden" : widgetPath(hidden) + " is hidden"));
    if (widget->width() <= 0 || widget->height() <= 0)
        throw HvTestError(std::string(what) + " " + widgetPath(widget) + ": it has no area (" +
                          std::to_string(widget->width()) + " x " +
                          std::to_string(widget->height()) + ")");
}

// Takes a point in widget units to root window pixels: first to the window's units, then by the
// scale factor to pixels, then by the server to the window's place on the screen. At scale 1.5 the
// window point (11, 7) becomes (16, 10), as fractions are cut off; a window at (100, 50) then
// gives (116, 60).
HvPoint screenPointOf(Display *display, const HvWidget *widget, const HvPoint &point)
{
    HvSystemWindow *window = widget ? widget->systemWindow() : nullptr;
    if (!window)
        throw HvTestError("the widget " + widgetPath(widget) + " is in no window");
    const HvPoint global = widget->mapToGlobal(point);
    const double scale = window->scaleFactor();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window->windowId(), DefaultRootWindow(display),
                          static_cast<int>(global.x() * scale),
                          static_cast<int>(global.y() * scale), &x, &y, &child);
    return HvPoint(x, y);
}

HvPoint HvDriver::screenPoint(const HvWidget *widget, const HvPoint &point) const
{
    return screenPointOf(m_connection.display(), widget, point);
}

void HvDriver::move(const HvWidget *widget)
{
    checkTarget(widget, "move to");
    move(widget, HvPoint(widget->width() / 2, widget->height() / 2));
}

void HvDriver::move(const HvWidget *widget, const HvPoint &point)
{
    checkTarget(widget, "move to");
    const HvPoint screen = screenPoint(widget, point);
    movePointer(m_connection.display(), screen.x(), screen.y());
    settleOrThrow("moving the pointer");
}

void HvDriver::click(const HvWidget *widget, Button button)
{
    checkTarget(widget, "click");
    click(widget, HvPoint(widget->width() / 2, widget->height() / 2), button);
}

void HvDriver::click(const HvWidget *widget, const HvPoint &point, Button button)
{
    checkTarget(widget, "click");
    move(widget, point);
    // The move has already settled, so its time counts towards the gap and the sleep covers just
    // the rest.
    keepApartFromLastPress();
    clickButton(m_connection.display(), button);
    m_lastPress = std::chrono::steady_clock::now();
    settleOrThrow("a click");
}

// The toolkit takes a press that follows another within 300 ms as a double
// click, whatever the button and the place.
void HvDriver::keepApartFromLastPress()
{
    // The 20 ms above the toolkit's limit are a margin. If the last press was 100 ms ago, this
    // sleeps for about 220 ms.
    const auto apart = m_lastPress + std::chrono::milliseconds(320);
    if (std::chrono::steady_clock::now() < apart)
        std::this_thread::sleep_until(apart);
}

void HvDriver::doubleClick(const HvWidget *widget)
{
    checkTarget(widget, "double-click");
    doubleClick(widget, HvPoint(widget->width() / 2, widget->height() / 2));
}

// Both clicks reach the server before the application answers either, well
// within the double-click time.
void HvDriver::doubleClick(const HvWidget *widget, const HvPoint &point)
{
    checkTarget(widget, "double-click");
    move(widget, point);
    // Without this gap the first of the two clicks could pair with an earlier press, and the
    // application would see the double click one press too soon.
    keepApartFromLastPress();
    clickButton(m_connection.display(), Left);
    clickButton(m_connection.display(), Left);
    m_lastPress = std::chrono::steady_clock::now();
    settleOrThrow("a double click");
}

// Leaves the button down. The matching release acts wherever the pointer is by then, which is what
// drag builds on.
void HvDriver::press(const HvWidget *widget, const HvPoint &point, Button button)
{
    checkTarget(widget, "press on");
    move(widget, point);
    keepApartFromLastPress();
    pressButton(m_connection.display(), button);
    m_lastPress = std::chrono::steady_clock::now();
    settleOrThrow("a button press");
}

void HvDriver::release(Button button)
{
    releaseButton(m_connection.display(), button);
    settleOrThrow("a button release");
}

void HvDriver::drag(const HvWidget *from, const HvPoint &fromPoint, const HvWidget *to,
                    const HvPoint &toPoint, Button button)
{
    checkTarget(from, "drag from");
    checkTarget(to, "drag to");
    press(from, fromPoint, button);
    // Both ends are worked out after the press has settled, so a layout that changes in answer to
    // the press is taken into account.
    const HvPoint start = screenPoint(from, fromPoint);
    const HvPoint end = screenPoint(to, toPoint);
    const int steps = 8;
    // Each step settles, so the application handles the motion in stages instead of one jump.
    // Multiplying before dividing makes the last step land exactly on the end: from x 100 to 150,
    // step 1 gives 106 and step 8 gives 150.
    for (int step = 1; step <= steps; ++step) {
        movePointer(m_connection.display(), start.x() + (end.x() - start.x()) * step / steps,
                    start.y() + (end.y() - start.y()) * step / steps);
        settleOrThrow("a drag");
    }
    release(button);
}

void HvDriver::wheel(const HvWidget *widget, int notches)
{
    checkTarget(widget, "turn the wheel over");
    move(widget);
    // X reports wheel turns as buttons, 4 for up and 5 for down. With 0 notches the pointer still
    // moves but nothing is turned.
    const unsigned int button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i)
        clickButton(m_connection.display(), button);
    settleOrThrow("wheel notches");
}

// The key stays borrowed until the application has read it.
void HvDriver::sendKey(const std::string &key, void (*send)(Display *, unsigned long),
                       const char *what)
{
    const unsigned long symbol = keySymbolOf(key);
    HvBorrowedKey borrowed(m_connection.display(), symbol);
    send(m_connection.display(), symbol);
    settleOrThrow(what);
}

void HvDriver::keyPress(const std::string &key)
{
    sendKey(key, pressKey, "a key press");
}

void HvDriver::keyRelease(const std::string &key)
{
    sendKey(key, releaseKey, "a key release");
}

void HvDriver::keyTap(const std::string &key)
{
    sendKey(key, tapKey, "a key");
}

void HvDriver::chord(const std::string &keys)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // "Ctrl+Shift+Z" gives three parts. In "Ctrl++" the first plus ends "Ctrl"; the second stands
    // at the start of a part, so it becomes the part "+".
    while (start < keys.size()) {
        std::string::size_type end = keys.find('+', start);
        // "Ctrl++" ends with the plus key itself.
        if (end == start)
            end = start + 1;
        if (end == std::string::npos)
            end = keys.size();
        parts.push_back(keys.substr(start, end - start));
        start = end + 1;
    }
    if (parts.empty())
        throw HvTestError("chord: no keys in \"" + keys + "\"");
    // The names are all looked up before the first key goes down, so a misspelt one throws while
    // no key is held.
    std::vector<unsigned long> held;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        held.push_back(keySymbolOf(parts[i]));
    const unsigned long last = keySymbolOf(parts.back());
    Display *display = m_connection.display();
    for (unsigned long symbol : held)
        pressKey(display, symbol);
    HvBorrowedKey borrowed(display, last);
    tapKey(display, last);
    for (auto symbol = held.rbegin(); symbol != held.rend(); ++symbol)
        releaseKey(display, *symbol);
    settleOrThrow("a key chord");
}

void HvDriver::type(const std::string &text)
{
    // The whole text is decoded before the first key is sent, so malformed text types nothing.
    // Each character settles within its own turn of the loop, while its key is still borrowed.
    for (uint32_t point : codePoints(text)) {
        const unsigned long symbol = keySymbolOfCharacter(point);
        HvBorrowedKey key(m_connection.display(), symbol);
        sendCharacter(m_connection.display(), symbol, key);
        settleOrThrow("typing");
    }
}

bool HvDriver::runUntil(const std::function<bool()> &done, std::chrono::milliseconds deadline)
{
    return runTurnsUntil(*m_app.eventQueue(), done, deadline);
}

bool HvDriver::settle(std::chrono::milliseconds deadline)
{
    // The qualification is needed: inside the class, the plain name finds the member and not the
    // free function.
    return hvtest::settle(m_app, deadline);
}

void HvDriver::settleOrThrow(const char *after)
{
    if (!settle())
        throw HvTestError(std::string("the application did not settle after ") + after +
                          " (a timer or an action keeps posting work)");
}

// Copies the widget's rectangle out of the window's back buffer, clipped to the buffer. It runs no
// events, so it shows what was last painted there; screenPicture settles first and reads from the
// server instead.
HvImage HvDriver::picture(const HvWidget *widget) const
{
    if (!widget)
        throw HvTestError("picture: no widget (null)");
    HvSystemWindow *window = topWidget()->systemWindow();
    const HvImage *buffer = window ? window->backBuffer() : nullptr;
    if (!buffer || buffer->isNull())
        throw HvTestError("picture: the window has no back buffer");
    const HvPoint origin = widget->mapToGlobal(HvPoint(0, 0));
    const double scale = buffer->scaleFactor();
    // The sums are made in long long and clamped before the cast, because converting a double
    // outside the range of int is undefined.
    auto pixel = [scale](long long units) {
        return static_cast<int>(std::clamp<double>(units * scale, INT_MIN, INT_MAX));
    };
    const int left = std::max(0, pixel(origin.x()));
    const int top = std::max(0, pixel(origin.y()));
    // Scaling the edges rather than the width lets neighbours meet without a gap. At scale 1.5, x
    // 10 and width 25 give left 15 and right 52, and a widget starting at 35 has its left edge at
    // 52 too.
    const int right = std::min<long long>(
        buffer->width(), pixel(static_cast<long long>(origin.x()) + widget->width()));
    const int bottom = std::min<long long>(
        buffer->height(), pixel(static_cast<long long>(origin.y()) + widget->height()));
    if (right <= left || bottom <= top)
        throw HvTestError("picture of " + widgetPath(widget) + ": it lies outside the window");
    std::vector<unsigned char> pixels(static_cast<std::size_t>(right - left) * (bottom - top) * 4);
    for (int y = top; y < bottom; ++y)
        std::copy_n(buffer->data() + (static_cast<std::size_t>(y) * buffer->width() + left) * 4,
                    (right - left) * 4,
                    pixels.data() + static_cast<std::size_t>(y - top) * (right - left) * 4);
    HvImage result(right - left, bottom - top, pixels.data(), HvImage::ARGB32);
    result.setScaleFactor(scale);
    return result;
}

HvImage HvDriver::windowPicture() const
{
    return picture(topWidget());
}

HvImage HvDriver::screenPicture(const HvWidget *widget)
{
    checkTarget(widget, "screen picture of");
    settleOrThrow("painting");
    const double scale = widget->scaleFactor();
    const HvPoint global = widget->mapToGlobal(HvPoint(0, 0));
    // Here the size is scaled by itself, unlike in picture. At scale 1.5, x 11 and width 25 give
    // 37 pixels here, while picture takes 54 - 16 = 38.
    const int width = static_cast<int>(widget->width() * scale);
    const int height = static_cast<int>(widget->height() * scale);
    std::vector<uint32_t> pixels =
        readRegion(m_connection.display(), windowId(), static_cast<int>(global.x() * scale),
                   static_cast<int>(global.y() * scale), width, height);
    // Sets the alpha byte to opaque, so that whatever the read left there does not count in a
    // comparison.
    for (uint32_t &pixel : pixels)
        pixel |= 0xFF000000u;
    return HvImage(width, height, reinterpret_cast<const unsigned char *>(pixels.data()),
                   HvImage::ARGB32);
}

HvImage HvDriver::screenWindowPicture()
{
    return screenPicture(topWidget());
}

} // namespace hvtest
