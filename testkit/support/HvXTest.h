#ifndef HVXTEST_H
#define HVXTEST_H

#include <cstdint>
#include <string>
#include <vector>

// Test helpers that look at the toolkit's window from outside and drive it
// with real input, as another client of the test server would. The header
// keeps Xlib out (its macros None, True, Status ... clash with toolkit
// names): windows and key symbols are plain unsigned longs.
struct _XDisplay;

namespace hvtest {

// A second connection to the test server ($DISPLAY, or the name given).
// Throws std::runtime_error when the server cannot be reached.
class HvXConnection
{
public:
    explicit HvXConnection(const char *displayName = nullptr);
    ~HvXConnection();
    HvXConnection(const HvXConnection &) = delete;
    HvXConnection &operator=(const HvXConnection &) = delete;

    _XDisplay *display() const { return m_display; }
    int screen() const;
    unsigned long root() const;
    // Returns once the server has processed every request sent so far.
    void sync() const;
    // The server's millisecond clock now, the stamp its events carry. Made by
    // changing a property of a hidden window and reading the notify's time.
    unsigned long serverTime();

private:
    _XDisplay *m_display = nullptr;
    unsigned long m_clockWindow = 0;
};

// Real input through XTest, on any connection; each call waits until the
// server has taken the input. Pointer positions are screen coordinates.
void movePointer(_XDisplay *display, int x, int y);
void pressButton(_XDisplay *display, unsigned int button);
void releaseButton(_XDisplay *display, unsigned int button);
void clickButton(_XDisplay *display, unsigned int button);
// Keys by key symbol (XK_a, XK_Shift_L ...), mapped to the server's key code.
void pressKey(_XDisplay *display, unsigned long keySymbol);
void releaseKey(_XDisplay *display, unsigned long keySymbol);
void tapKey(_XDisplay *display, unsigned long keySymbol);

// Lends a key symbol that the server's keyboard lacks (e acute on a US map)
// a key code of its own for as long as it lives: a code that has no symbols
// gets it, and gets none again at the end. A symbol the keyboard has keeps
// its code. The press and tap helpers above then find it.
class HvBorrowedKey
{
public:
    HvBorrowedKey(_XDisplay *display, unsigned long keySymbol);
    ~HvBorrowedKey();
    HvBorrowedKey(const HvBorrowedKey &) = delete;
    HvBorrowedKey &operator=(const HvBorrowedKey &) = delete;

    // 0 when the keyboard has no free code.
    int keyCode() const { return m_keyCode; }

private:
    _XDisplay *m_display;
    int m_keyCode = 0;
    bool m_borrowed = false;
};

// Whether the window is mapped and all its ancestors are (IsViewable).
bool isViewable(_XDisplay *display, unsigned long window);
// Waits (with a deadline) until the window is viewable; returns whether it is.
bool waitForViewable(_XDisplay *display, unsigned long window);
// Gives the viewable window the input focus and waits until the server
// reports it; returns whether it has it.
bool focusWindow(_XDisplay *display, unsigned long window);

// The first window below the root, depth first, whose name is `title`; 0
// when there is none.
unsigned long findWindowByTitle(_XDisplay *display, const std::string &title);

// Raw pixel values of the window's contents, read with XGetImage: for the
// toolkit's 32-bit windows 0xAARRGGBB. The window must be viewable.
uint32_t readPixel(_XDisplay *display, unsigned long window, int x, int y);
// Row by row, width * height values.
std::vector<uint32_t> readRegion(_XDisplay *display, unsigned long window, int x, int y, int width,
                                 int height);

} // namespace hvtest

#endif
