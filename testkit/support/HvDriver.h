#ifndef HVDRIVER_H
#define HVDRIVER_H

#include "HvImage.h"
#include "HvPoint.h"
#include "support/HvWidgetFinder.h"
#include "support/HvXTest.h"

#include <chrono>
#include <functional>
#include <string>

class HvMain;
class HvWidget;

namespace hvtest {

// Drives an application's window the way its user would, from a second
// connection to the X server: real pointer and keyboard input through XTest
// at a widget's own coordinates, turns of the application's loop until a
// condition holds or nothing more is pending, and pictures of what the
// window shows. Every operation that sends input turns the loop until the
// application has taken it and settled.
//
// Input to a widget that is hidden (or inside a hidden one), that has no
// area, or whose window is not on the screen throws HvTestError instead of
// landing elsewhere.
// Where a point of a widget (its own coordinates) is on the screen, in
// device pixels, asked through `display`.
HvPoint screenPointOf(_XDisplay *display, const HvWidget *widget, const HvPoint &point);

class HvDriver
{
public:
    enum Button : unsigned int
    {
        Left = 1,
        Middle = 2,
        Right = 3
    };

    // Drives the window of `app`: the window of its first top-level widget,
    // which must exist.
    explicit HvDriver(HvMain &app);

    HvMain &app() const { return m_app; }
    HvWidget *topWidget() const;
    HvXConnection &connection() { return m_connection; }

    // See HvWidgetFinder.h; the search starts at the top-level widget.
    HvWidget *find(const std::string &path) const { return findWidget(topWidget(), path); }
    template <typename T>
    T *find(const std::string &path = "") const
    {
        return findWidget<T>(topWidget(), path);
    }

    // Shows the top-level widget and waits until the window is on the screen,
    // painted and has the keyboard focus.
    void show();

    // Pointer input. Without a point, the widget's centre. A click or press
    // waits until it cannot make a double click with the press before it.
    void move(const HvWidget *widget);
    void move(const HvWidget *widget, const HvPoint &point);
    void click(const HvWidget *widget, Button button = Left);
    void click(const HvWidget *widget, const HvPoint &point, Button button = Left);
    void doubleClick(const HvWidget *widget);
    void doubleClick(const HvWidget *widget, const HvPoint &point);
    void press(const HvWidget *widget, const HvPoint &point, Button button = Left);
    void release(Button button = Left);
    // Presses at one point, moves in steps to the other, releases there.
    void drag(const HvWidget *from, const HvPoint &fromPoint, const HvWidget *to,
              const HvPoint &toPoint, Button button = Left);
    // Wheel notches over the widget's centre: positive away from the user
    // (up), negative toward.
    void wheel(const HvWidget *widget, int notches);

    // Keys by X key symbol name ("a", "Return", "Left", "F1", "Shift_L") or a
    // short name ("Ctrl", "Shift", "Alt", "Super", "Enter", "Esc", "Space",
    // "Del"). A key the keyboard lacks gets a key code of its own meanwhile.
    void keyPress(const std::string &key);
    void keyRelease(const std::string &key);
    void keyTap(const std::string &key);
    // Holds the modifiers of a chord like "Ctrl+Shift+Z", taps its last key
    // and lets the modifiers go in reverse order.
    void chord(const std::string &keys);
    // Types UTF-8 text a key at a time, with Shift for the characters that
    // need it; "\n" is Return, "\t" Tab.
    void type(const std::string &text);

    // Turns the loop until `done` holds after a turn; false when the
    // deadline passed first.
    bool runUntil(const std::function<bool()> &done,
                  std::chrono::milliseconds deadline = std::chrono::seconds(5));
    // Turns the loop until nothing more is pending: no posted event or
    // deferred action, and no event on the application's connection (timers
    // still running do not count). False when the deadline passed first.
    bool settle(std::chrono::milliseconds deadline = std::chrono::seconds(5));

    // What the widget (or the whole window) painted, from the back buffer:
    // the buffer's pixels, device pixels at the window's scale factor (the
    // picture carries that factor).
    HvImage picture(const HvWidget *widget) const;
    HvImage windowPicture() const;
    // What the screen shows of the widget or the window: device pixels,
    // opaque.
    HvImage screenPicture(const HvWidget *widget);
    HvImage screenWindowPicture();

    // Where a point of a widget is on the screen, in device pixels.
    HvPoint screenPoint(const HvWidget *widget, const HvPoint &point) const;

private:
    void checkTarget(const HvWidget *widget, const char *what) const;
    unsigned long windowId() const;
    void settleOrThrow(const char *after);
    void keepApartFromLastPress();
    void sendKey(const std::string &key, void (*send)(_XDisplay *, unsigned long),
                 const char *what);

    HvMain &m_app;
    HvXConnection m_connection;
    std::chrono::steady_clock::time_point m_lastPress;
};

} // namespace hvtest

#endif
