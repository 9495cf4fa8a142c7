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
//
// The method opens on the window's first key press, not with the window:
// opening it reads the locale's compose tables, which would otherwise delay
// the first frame of every window, typed into or not.
class HV_HIDDEN HvInputContextX
{
public:
    // Ready to open the input method on `window`, whose events are
    // `windowEvents`; opens nothing yet.
    HvInputContextX(Display *display, Window window, long windowEvents);
    ~HvInputContextX();
    HvInputContextX(const HvInputContextX &) = delete;
    HvInputContextX &operator=(const HvInputContextX &) = delete;

    // Opens the input method and the context once (a later call does
    // nothing, also after a failure), selects the events the method needs
    // beyond the window's and hands it the focus the window has; without an
    // input method the object holds none, and keys give no text.
    void open();
    bool isOpen() const { return m_context != nullptr; }

    // The context of the window an event is for, or null.
    static HvInputContextX *of(Display *display, Window window);

    // Kept until the context opens, then told to it.
    void setFocus(bool focused);
    // The text a key press typed (UTF-8, no control characters; empty for
    // keys that type none) and the key symbol the input method gave it.
    std::string textOf(XKeyEvent &press, KeySym *symbol);

private:
    Display *m_display;
    Window m_window;
    long m_windowEvents;
    bool m_focused = false;
    bool m_openTried = false;
    XIM m_method = nullptr;
    XIC m_context = nullptr;
};

#endif
