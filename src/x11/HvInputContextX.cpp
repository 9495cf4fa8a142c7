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

HvInputContextX::HvInputContextX(Display *display, Window window)
    : m_display(display)
    , m_window(window)
{
    // Reads XMODIFIERS, which names an input method server; with none, or
    // none running, Xlib's own method serves.
    XSetLocaleModifiers("");
    m_method = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!m_method)
        return;
    // The input method draws no preedit or status of its own in the window:
    // text arrives once it is composed.
    m_context = XCreateIC(m_method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                          XNClientWindow, window, XNFocusWindow, window, nullptr);
    if (!m_context) {
        XCloseIM(m_method);
        m_method = nullptr;
        return;
    }
    XSaveContext(display, window, contextTable(), reinterpret_cast<XPointer>(this));
}

HvInputContextX::~HvInputContextX()
{
    if (!m_context)
        return;
    XDeleteContext(m_display, m_window, contextTable());
    XDestroyIC(m_context);
    XCloseIM(m_method);
}

long HvInputContextX::eventMask() const
{
    long mask = 0;
    if (m_context)
        XGetICValues(m_context, XNFilterEvents, &mask, nullptr);
    return mask;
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
    if (focused)
        XSetICFocus(m_context);
    else
        XUnsetICFocus(m_context);
}

std::string HvInputContextX::textOf(XKeyEvent &press, KeySym *symbol)
{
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
