#ifndef HVCLIPBOARD_H
#define HVCLIPBOARD_H

#include "HvExport.h"
#include "HvObject.h"

#include <functional>
#include <string>

struct _XDisplay;

// The application's text exchange with other programs, on the desktop's two
// selections: the clipboard that Copy, Cut and Paste use, and the primary
// selection, which holds the text selected last and which the middle button
// pastes. Text is UTF-8 both ways. Programs that ask for plain Latin-1 text
// get it, with '?' for the characters Latin-1 does not have.
//
// The application's window makes it on first use; it lives as long as the
// window does. Nothing waits: a request answers through its callback in a
// later turn of the loop, once the owner's text has arrived, also over many
// turns for a long one, or once the owner refused, there was none, or it
// stayed silent for the timeout.
//
//   if (HvClipboard *clipboard = HvClipboard::of(edit))
//       clipboard->requestText(edit, [edit](bool received, const std::string &text) {
//           if (received)
//               edit->setText(text);
//       });
class HV_EXPORT HvClipboard : public HvObject
{
public:
    class HvClipboardImpl;

    enum Mode
    {
        // The selection of Copy, Cut and Paste (CLIPBOARD).
        Clipboard = 0,
        // The text selected last (PRIMARY).
        Primary = 1
    };
    // `received` is false when no text came; `text` is empty then.
    using TextCallback = std::function<void(bool received, const std::string &text)>;

    ~HvClipboard() override;

    // The clipboard of the application that `object` lives in: null while it
    // has no window, or when the window could not be made.
    static HvClipboard *of(const HvObject *object);

    // Offers `text` to every program on `mode` until another program (or
    // clear) takes the selection; returns false when the window system gave
    // it to another program instead. An application that holds the selection
    // already only changes the text.
    bool setText(const std::string &text, Mode mode = Clipboard);
    // Whether this application holds the selection.
    bool ownsText(Mode mode = Clipboard) const;
    // The text this application offers; empty while it holds no selection.
    std::string text(Mode mode = Clipboard) const;
    // Gives the selection up, when this application holds it; no
    // ownershipLost follows.
    void clear(Mode mode = Clipboard);

    // Asks whoever holds the selection, this application included, for its
    // text; `done` runs once, in a later turn. It does not run when
    // `receiver` (if not null) is deleted first, nor once the clipboard is
    // gone.
    void requestText(HvObject *receiver, TextCallback done, Mode mode = Clipboard);
    // How long a request waits for the owner to answer, or to send the next
    // part of a long text, before it ends with nothing received; 2000
    // milliseconds unless set. Values below 1 count as 1.
    void setTimeout(int milliseconds);
    int timeout() const;

    // Another program took the selection of the mode (an HvClipboard::Mode).
    HV_ACTION(ownershipLost, int);

private:
    // The window system makes it for its display.
    friend class HvWindowSystem;
    explicit HvClipboard(_XDisplay *display);

    HvClipboardImpl *impl() const;
};

#endif
