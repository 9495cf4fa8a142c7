#include "x11/HvInputContextX.h"

#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {

// Xlib's table from a window to its input context.
XContext contextTable()
{
    static const XContext table = XUniqueContext();
    return table;
}

} // namespace

HvInputContextX::HvInputContextX(Display *display, Window window, long windowEvents)
    : m_display(display)
    , m_window(window)
    , m_windowEvents(windowEvents)
{
    XSaveContext(display, window, contextTable(), reinterpret_cast<XPointer>(this));
}

HvInputContextX::~HvInputContextX()
{
    XDeleteContext(m_display, m_window, contextTable());
    if (!m_context)
        return;
    XDestroyIC(m_context);
    XCloseIM(m_method);
}

void HvInputContextX::open()
{
    if (m_openTried)
        return;
    m_openTried = true;
    // Reads XMODIFIERS, which names an input method server; with none, or
    // none running, Xlib's own method serves.
    XSetLocaleModifiers("");
    m_method = XOpenIM(m_display, nullptr, nullptr, nullptr);
    if (!m_method)
        return;
    // The input method draws no preedit or status of its own in the window:
    // text arrives once it is composed.
    m_context = XCreateIC(m_method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                          XNClientWindow, m_window, XNFocusWindow, m_window, nullptr);
    if (!m_context) {
        XCloseIM(m_method);
        m_method = nullptr;
        return;
    }
    long methodEvents = 0;
    XGetICValues(m_context, XNFilterEvents, &methodEvents, nullptr);
    if (methodEvents & ~m_windowEvents)
        XSelectInput(m_display, m_window, m_windowEvents | methodEvents);
    if (m_focused)
        XSetICFocus(m_context);
}

HvInputContextX *HvInputContextX::of(Display *display, Window window)
{
    XPointer found = nullptr;
    if (!display || XFindContext(display, window, contextTable(), &found) != 0)
        return nullptr;
    return reinterpret_cast<HvInputContextX *>(found);
}

void HvInputContextX::setFocus(bool focused)
{
    m_focused = focused;
    if (!m_context)
        return;
    if (focused)
        XSetICFocus(m_context);
    else
        XUnsetICFocus(m_context);
}

std::string HvInputContextX::textOf(XKeyEvent &press, KeySym *symbol)
{
    if (!m_context) {
        *symbol = NoSymbol;
        return std::string();
    }
    std::string text(32, '\0');
    Status status = 0;
    int length = Xutf8LookupString(m_context, &press, &text[0], static_cast<int>(text.size()),
                                   symbol, &status);
    if (status == XBufferOverflow) {
        text.resize(static_cast<std::size_t>(length));
        length = Xutf8LookupString(m_context, &press, &text[0], static_cast<int>(text.size()),
                                   symbol, &status);
    }
    if (status != XLookupKeySym && status != XLookupBoth)
        *symbol = NoSymbol;
    if (status != XLookupChars && status != XLookupBoth)
        return std::string();
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    // Return, Backspace and Control with a letter give control characters;
    // they are keys, not text.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](char c) {
                                  const auto byte = static_cast<unsigned char>(c);
                                  return byte < 0x20 || byte == 0x7F;
                              }),
               text.end());
    return text;
}
