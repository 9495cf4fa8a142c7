#ifndef HVSELECTIONX_H
#define HVSELECTIONX_H

#include "HvExport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct _XDisplay;
union _XEvent;

// The X11 side of the clipboard: text on the CLIPBOARD and PRIMARY
// selections of one display connection, held by an unmapped window of its
// own.
//
// As the owner it answers TARGETS, TIMESTAMP, UTF8_STRING, STRING (Latin-1,
// '?' for what Latin-1 cannot hold), TEXT (STRING when Latin-1 holds the
// text, else UTF8_STRING) and MULTIPLE; a text longer than one chunk goes
// through INCR. As a requestor it asks for UTF8_STRING, then STRING when the
// owner refuses, and reads INCR replies chunk by chunk. Nothing waits for the
// server: answers arrive through handleEvent, which the event source calls
// for every event of the connection, and `finished` reports each request
// once, received or not. A request whose owner makes no progress for the
// timeout fails; so does a transfer whose requestor stops reading.
class HV_HIDDEN HvSelectionX
{
public:
    // The two selections, as HvClipboard numbers its modes.
    enum Selection
    {
        ClipboardSelection = 0,
        PrimarySelection = 1
    };
    using Clock = std::chrono::steady_clock;

    explicit HvSelectionX(_XDisplay *display);
    ~HvSelectionX();
    HvSelectionX(const HvSelectionX &) = delete;
    HvSelectionX &operator=(const HvSelectionX &) = delete;

    // The object made for `display`, or null.
    static HvSelectionX *of(_XDisplay *display);

    // Every event of the connection, before it is translated; true when it
    // concerned only the selections and needs no translation.
    bool handleEvent(const _XEvent &event);

    // Takes the selection with `text`; false when the server gave it to
    // another client (a later one) instead.
    bool setText(int selection, const std::string &text);
    // Gives the selection up, when it is held.
    void clear(int selection);
    bool owns(int selection) const;
    // The text held, empty when another client owns the selection.
    const std::string &text(int selection) const;

    // Asks the selection's owner for its text; returns the number that
    // `finished` will report it with.
    uint64_t requestText(int selection);
    // Requests and transfers that make no progress for this long fail.
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const;
    // Ends what has run out of time by `now`.
    void expire(Clock::time_point now);
    // Whether requests or transfers are running, which expire must watch.
    bool isBusy() const;
    // The chunk size of INCR transfers, in bytes: within the server's
    // largest request.
    std::size_t chunkSize() const;

    // Called from handleEvent, requestText and expire.
    std::function<void(uint64_t request, bool received, std::string text)> finished;
    // Another client took the selection.
    std::function<void(int selection)> lost;
    // A request or transfer started.
    std::function<void()> busy;

private:
    class HvSelectionXImpl;
    std::unique_ptr<HvSelectionXImpl> m_impl;
};

#endif
