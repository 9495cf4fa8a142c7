#ifndef HVINPUTCONTEXTX_H
#define HVINPUTCONTEXTX_H

#include "HvExport.h"

#include <X11/Xlib.h>

#include <string>

// The input method of one window: Xlib's input method (a server named by
// XMODIFIERS, or Xlib's own with the locale's compose sequences) and an
// input context on the window, so that dead keys, compose sequences and
// keyboard layouts of any script give the text they type. The native window
// owns it; the event source finds it by the window an event is for.
class HV_HIDDEN HvInputContextX
{
public:
    // Opens the input method and the context on `window`; without an input
    // method the object holds none, and keys give no text.
    HvInputContextX(Display *display, Window window);
    ~HvInputContextX();
    HvInputContextX(const HvInputContextX &) = delete;
    HvInputContextX &operator=(const HvInputContextX &) = delete;

    bool isOpen() const { return m_context != nullptr; }
    // The events the input method needs on the window, beyond the keys.
    long eventMask() const;

    // The context of the window an event is for, or null.
    static HvInputContextX *of(Display *display, Window window);

    void setFocus(bool focused);
    // The text a key press typed (UTF-8, no control characters; empty for
    // keys that type none) and the key symbol the input method gave it.
    std::string textOf(XKeyEvent &press, KeySym *symbol);

private:
    Display *m_display;
    Window m_window;
    XIM m_method = nullptr;
    XIC m_context = nullptr;
};

#endif
