#include "x11/HvSelectionX.h"

#include "x11/HvConnectionWatch.h"
#include "x11/HvLatin1.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The objects made so far, one per display; the event source looks its
// display up here.
std::vector<std::pair<Display *, HvSelectionX *>> registry;

// Longest property read in one reply, in 32-bit units: the server sends
// what there is.
const long wholeProperty = LONG_MAX / 4;

// A property as one reply gives it: its type (None when there is none),
// and its items as bytes (format 8) or as longs (format 32).
struct PropertyValue
{
    bool read = false;
    Atom type = None;
    int format = 0;
    std::string bytes;
    std::vector<long> items;
};

PropertyValue readProperty(Display *display, Window window, Atom property, bool remove)
{
    PropertyValue value;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    value.read = XGetWindowProperty(display, window, property, 0, wholeProperty,
                                    remove ? True : False, AnyPropertyType, &value.type,
                                    &value.format, &count, &remaining, &data) == Success;
    if (data && value.format == 8)
        value.bytes.assign(reinterpret_cast<char *>(data), count);
    else if (data && value.format == 32)
        value.items.assign(reinterpret_cast<long *>(data), reinterpret_cast<long *>(data) + count);
    if (data)
        XFree(data);
    return value;
}

} // namespace

class HV_HIDDEN HvSelectionX::HvSelectionXImpl
{
public:
    // One held selection.
    struct Held
    {
        bool owned = false;
        std::string text;
        Time since = CurrentTime;
    };

    // One of our requests, from ConvertSelection to the last chunk.
    struct Request
    {
        uint64_t id;
        Atom selection;
        Atom target;
        Atom property;
        bool notified = false;
        bool incremental = false;
        Atom type = None;
        std::string data;
        Clock::time_point deadline;
        // The owner's window while parts come.
        Window owner = None;
    };

    // One INCR answer to another client, from the INCR property to the
    // closing empty chunk.
    struct Transfer
    {
        Window requestor;
        Atom property;
        Atom type;
        std::string data;
        std::size_t offset = 0;
        Clock::time_point deadline;
    };

    // What a target turns the held text into.
    struct Converted
    {
        Atom type = None;
        int format = 8;
        std::string bytes; // for format 32, an array of long
    };

    HvSelectionXImpl(HvSelectionX *owner, Display *display);

    Atom atom(const char *name) const { return XInternAtom(display, name, False); }
    Atom selectionAtom(int selection) const
    {
        return selection == PrimarySelection ? XA_PRIMARY : clipboardAtom;
    }
    int selectionOf(Atom atom) const
    {
        return atom == XA_PRIMARY      ? PrimarySelection
               : atom == clipboardAtom ? ClipboardSelection
                                       : -1;
    }
    // A server time to own a selection with: the last one an event
    // brought, or, before any, one the server makes for a property change.
    Time freshTime();
    void noteTime(const XEvent &event);

    bool convert(int selection, Atom target, Converted *out) const;
    // Writes the conversion of `target` into the requestor's property,
    // starting an INCR transfer for a long text; false when the target has
    // no conversion.
    bool answer(int selection, Window requestor, Atom target, Atom property);
    void answerRequest(const XSelectionRequestEvent &request);
    void answerMultiple(int selection, const XSelectionRequestEvent &request);
    void sendNotify(const XSelectionRequestEvent &request, Atom property);
    // Selects on another client's window what the running transfers to it
    // (its property deletions) and the requests from it (its destruction)
    // need, and nothing once none does.
    void watchForeign(Window foreign);
    // The owner of a request's INCR reply is gone: the request fails at
    // once instead of at its deadline.
    bool ownerDestroyed(Window owner);
    bool continueTransfer(const XPropertyEvent &event);

    void received(const XSelectionEvent &event);
    bool readChunk(const XPropertyEvent &event);
    // Ends a request, reporting it; `received` false reports nothing
    // pasted. `answered`: the owner ended it, so that no late answer can
    // come for its property.
    void finish(std::vector<Request>::iterator request, bool received, bool answered = true);
    Atom takeProperty();
    void releaseProperty(Atom property, bool reusable);

    HvSelectionX *owner;
    Display *display;
    Window window = None;
    Atom clipboardAtom;
    Atom targetsAtom;
    Atom multipleAtom;
    Atom timestampAtom;
    Atom utf8Atom;
    Atom textAtom;
    Atom incrAtom;
    Atom atomPairAtom;
    Atom clockAtom;
    Time lastTime = CurrentTime;
    Held held[2];
    std::vector<Request> requests;
    std::vector<Transfer> transfers;
    // The properties of our window that requests use; one whose request
    // failed is never used again, so a late answer cannot reach a new one.
    std::vector<Atom> freeProperties;
    int propertiesMade = 0;
    uint64_t nextRequest = 1;
    std::chrono::milliseconds timeout{2000};
};

HvSelectionX::HvSelectionXImpl::HvSelectionXImpl(HvSelectionX *owner, Display *display)
    : owner(owner)
    , display(display)
{
    clipboardAtom = atom("CLIPBOARD");
    targetsAtom = atom("TARGETS");
    multipleAtom = atom("MULTIPLE");
    timestampAtom = atom("TIMESTAMP");
    utf8Atom = atom("UTF8_STRING");
    textAtom = atom("TEXT");
    incrAtom = atom("INCR");
    atomPairAtom = atom("ATOM_PAIR");
    clockAtom = atom("HALVANE_CLOCK");
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    window = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly,
                           CopyFromParent, CWEventMask, &attributes);
}

void HvSelectionX::HvSelectionXImpl::noteTime(const XEvent &event)
{
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        lastTime = event.xkey.time;
        break;
    case ButtonPress:
    case ButtonRelease:
        lastTime = event.xbutton.time;
        break;
    case MotionNotify:
        lastTime = event.xmotion.time;
        break;
    case EnterNotify:
    case LeaveNotify:
        lastTime = event.xcrossing.time;
        break;
    case PropertyNotify:
        lastTime = event.xproperty.time;
        break;
    default:
        break;
    }
}

// NOTE: owning a selection at CurrentTime would let a late request of an
// earlier owner's time through; a zero-length append to our own window
// makes the server stamp a PropertyNotify with its clock instead.
Time HvSelectionX::HvSelectionXImpl::freshTime()
{
    XChangeProperty(display, window, clockAtom, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    struct Match
    {
        Window window;
        Atom atom;
    } match{window, clockAtom};
    XIfEvent(
        display, &event,
        [](Display *, XEvent *e, XPointer argument) -> Bool {
            const auto *m = reinterpret_cast<const Match *>(argument);
            return e->type == PropertyNotify && e->xproperty.window == m->window &&
                   e->xproperty.atom == m->atom;
        },
        reinterpret_cast<XPointer>(&match));
    lastTime = event.xproperty.time;
    return lastTime;
}

bool HvSelectionX::HvSelectionXImpl::convert(int selection, Atom target, Converted *out) const
{
    const std::string &text = held[selection].text;
    if (target == targetsAtom) {
        const long targets[] = {static_cast<long>(targetsAtom),   static_cast<long>(multipleAtom),
                                static_cast<long>(timestampAtom), static_cast<long>(utf8Atom),
                                static_cast<long>(XA_STRING),     static_cast<long>(textAtom)};
        *out = {XA_ATOM, 32, std::string(reinterpret_cast<const char *>(targets), sizeof(targets))};
    } else if (target == timestampAtom) {
        const long time = static_cast<long>(held[selection].since);
        *out = {XA_INTEGER, 32, std::string(reinterpret_cast<const char *>(&time), sizeof(time))};
    } else if (target == utf8Atom) {
        *out = {utf8Atom, 8, text};
    } else if (target == XA_STRING) {
        *out = {XA_STRING, 8, hvLatin1FromUtf8(text)};
    } else if (target == textAtom) {
        if (hvIsLatin1Text(text))
            *out = {XA_STRING, 8, hvLatin1FromUtf8(text)};
        else
            *out = {utf8Atom, 8, text};
    } else {
        return false;
    }
    return true;
}

std::size_t HvSelectionX::chunkSize() const
{
    // The basic request limit, less room for the request's own fields; the
    // size needs no BIG-REQUESTS and stays small enough to keep a turn short.
    const std::size_t largest = static_cast<std::size_t>(XMaxRequestSize(m_impl->display)) * 4;
    return std::min<std::size_t>(largest - 100, 256 * 1024);
}

bool HvSelectionX::HvSelectionXImpl::answer(int selection, Window requestor, Atom target,
                                            Atom property)
{
    Converted converted;
    if (!convert(selection, target, &converted))
        return false;
    if (requestor != window)
        HvConnectionWatch::tolerate(display, requestor);
    if (converted.format == 8 && converted.bytes.size() > owner->chunkSize()) {
        // The requestor deletes the INCR property once it has read it; each
        // deletion asks for the next chunk.
        const long size = static_cast<long>(converted.bytes.size());
        // A property asked for again starts over.
        transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                       [&](const Transfer &t) {
                                           return t.requestor == requestor &&
                                                  t.property == property;
                                       }),
                        transfers.end());
        transfers.push_back({requestor, property, converted.type, std::move(converted.bytes), 0,
                             Clock::now() + timeout});
        watchForeign(requestor);
        XChangeProperty(display, requestor, property, incrAtom, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&size), 1);
        if (owner->busy)
            owner->busy();
        return true;
    }
    const std::size_t unit = converted.format == 32 ? sizeof(long) : 1;
    const int elements = static_cast<int>(converted.bytes.size() / unit);
    XChangeProperty(display, requestor, property, converted.type, converted.format, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(converted.bytes.data()), elements);
    return true;
}

void HvSelectionX::HvSelectionXImpl::watchForeign(Window foreign)
{
    // Our own window always hears its properties.
    if (foreign == window || foreign == None)
        return;
    long mask = NoEventMask;
    if (std::any_of(transfers.begin(), transfers.end(),
                    [&](const Transfer &t) { return t.requestor == foreign; }))
        mask |= PropertyChangeMask;
    if (std::any_of(requests.begin(), requests.end(),
                    [&](const Request &r) { return r.owner == foreign; }))
        mask |= StructureNotifyMask;
    HvConnectionWatch::tolerate(display, foreign);
    XSelectInput(display, foreign, mask);
}

bool HvSelectionX::HvSelectionXImpl::ownerDestroyed(Window gone)
{
    bool any = false;
    for (auto request = requests.begin(); request != requests.end();) {
        if (request->owner == gone) {
            const auto index = request - requests.begin();
            request->owner = None;
            finish(request, false);
            request = requests.begin() + index;
            any = true;
        } else {
            ++request;
        }
    }
    return any;
}

void HvSelectionX::HvSelectionXImpl::sendNotify(const XSelectionRequestEvent &request,
                                                Atom property)
{
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.display = display;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = property;
    notify.xselection.time = request.time;
    if (request.requestor != window)
        HvConnectionWatch::tolerate(display, request.requestor);
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
}

// A request for one of our selections:
//   not held, or asked for at a time before we took it -> refused
//   MULTIPLE, with its ATOM_PAIR list                   -> each pair answered
//                                                          or its property set
//                                                          to None in the list
//   a target we convert                                 -> the property holds it
//                                                          (or INCR)
//   any other target                                    -> refused
// A property of None (an obsolete requestor) means the target's name.
void HvSelectionX::HvSelectionXImpl::answerRequest(const XSelectionRequestEvent &request)
{
    const int selection = selectionOf(request.selection);
    const Atom property = request.property == None ? request.target : request.property;
    const bool early = request.time != CurrentTime && selection >= 0 &&
                       held[selection].since != CurrentTime && request.time < held[selection].since;
    if (selection < 0 || !held[selection].owned || early) {
        sendNotify(request, None);
        return;
    }
    if (request.target == multipleAtom && request.property != None) {
        answerMultiple(selection, request);
        return;
    }
    sendNotify(request,
               answer(selection, request.requestor, request.target, property) ? property : None);
}

void HvSelectionX::HvSelectionXImpl::answerMultiple(int selection,
                                                    const XSelectionRequestEvent &request)
{
    HvConnectionWatch::tolerate(display, request.requestor);
    std::vector<long> pairs =
        readProperty(display, request.requestor, request.property, false).items;
    if (pairs.empty() || pairs.size() % 2 != 0) {
        sendNotify(request, None);
        return;
    }
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto target = static_cast<Atom>(pairs[i]);
        const auto property = static_cast<Atom>(pairs[i + 1]);
        if (target == multipleAtom || property == None ||
            !answer(selection, request.requestor, target, property))
            pairs[i + 1] = None;
    }
    XChangeProperty(display, request.requestor, request.property, atomPairAtom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(pairs.data()),
                    static_cast<int>(pairs.size()));
    sendNotify(request, request.property);
}

// A requestor deleted the property of an INCR transfer: the next chunk,
// then an empty one, which ends the transfer.
bool HvSelectionX::HvSelectionXImpl::continueTransfer(const XPropertyEvent &event)
{
    if (event.state != PropertyDelete)
        return false;
    auto transfer = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer &t) {
        return t.requestor == event.window && t.property == event.atom;
    });
    if (transfer == transfers.end())
        return false;
    const std::size_t length =
        std::min(owner->chunkSize(), transfer->data.size() - transfer->offset);
    XChangeProperty(
        display, transfer->requestor, transfer->property, transfer->type, 8, PropModeReplace,
        reinterpret_cast<const unsigned char *>(transfer->data.data()) + transfer->offset,
        static_cast<int>(length));
    transfer->offset += length;
    transfer->deadline = Clock::now() + timeout;
    if (length == 0) {
        const Window requestor = transfer->requestor;
        transfers.erase(transfer);
        watchForeign(requestor);
    }
    return true;
}

Atom HvSelectionX::HvSelectionXImpl::takeProperty()
{
    if (!freeProperties.empty()) {
        const Atom property = freeProperties.back();
        freeProperties.pop_back();
        return property;
    }
    const std::string name = "HALVANE_SELECTION_" + std::to_string(propertiesMade++);
    return atom(name.c_str());
}

void HvSelectionX::HvSelectionXImpl::releaseProperty(Atom property, bool reusable)
{
    XDeleteProperty(display, window, property);
    if (reusable)
        freeProperties.push_back(property);
}

// The owner's answer to one of our requests:
//   refused (property None), UTF8_STRING asked -> ask again for STRING
//   refused, STRING asked                      -> fails
//   an INCR property                           -> chunks follow (readChunk)
//   text of format 8                           -> received
//   anything else                              -> fails
void HvSelectionX::HvSelectionXImpl::received(const XSelectionEvent &event)
{
    auto request = std::find_if(requests.begin(), requests.end(), [&](const Request &r) {
        return !r.notified && r.selection == event.selection && r.target == event.target &&
               (event.property == None || event.property == r.property);
    });
    if (request == requests.end())
        return;
    if (event.property == None) {
        if (request->target == utf8Atom) {
            request->target = XA_STRING;
            request->deadline = Clock::now() + timeout;
            XConvertSelection(display, request->selection, XA_STRING, request->property, window,
                              CurrentTime);
        } else {
            finish(request, false);
        }
        return;
    }
    request->notified = true;
    PropertyValue value = readProperty(display, window, request->property, false);
    if (value.read && value.type == incrAtom) {
        request->incremental = true;
        request->deadline = Clock::now() + timeout;
        // The owner is watched before the deletion that asks it for the
        // first part, so that its end cannot slip between the two.
        const Window owner = XGetSelectionOwner(display, request->selection);
        if (owner == None) {
            finish(request, false);
            return;
        }
        if (owner != window) {
            request->owner = owner;
            watchForeign(owner);
        }
        XDeleteProperty(display, window, request->property);
        return;
    }
    if (!value.read || value.format != 8) {
        finish(request, false);
        return;
    }
    request->type = value.type;
    request->data = std::move(value.bytes);
    finish(request, true);
}

// A new value of an INCR request's property is the next chunk; an empty
// one ends the text.
bool HvSelectionX::HvSelectionXImpl::readChunk(const XPropertyEvent &event)
{
    if (event.window != window || event.state != PropertyNewValue)
        return false;
    auto request = std::find_if(requests.begin(), requests.end(), [&](const Request &r) {
        return r.incremental && r.property == event.atom;
    });
    if (request == requests.end())
        return false;
    // A deletion of ours since the event leaves no property to read.
    const PropertyValue value = readProperty(display, window, request->property, true);
    if (!value.read || value.type == None)
        return true;
    request->data += value.bytes;
    request->type = value.type;
    request->deadline = Clock::now() + timeout;
    if (value.bytes.empty() && value.items.empty())
        finish(request, value.format == 8);
    return true;
}

void HvSelectionX::HvSelectionXImpl::finish(std::vector<Request>::iterator request, bool ok,
                                            bool answered)
{
    const uint64_t id = request->id;
    const Window watchedOwner = request->owner;
    std::string text;
    if (ok)
        text =
            request->type == XA_STRING ? hvUtf8FromLatin1(request->data) : std::move(request->data);
    // A property whose owner went silent may still get its late answer.
    releaseProperty(request->property, answered);
    requests.erase(request);
    watchForeign(watchedOwner);
    if (owner->finished)
        owner->finished(id, ok, std::move(text));
}

HvSelectionX::HvSelectionX(_XDisplay *display)
    : m_impl(std::make_unique<HvSelectionXImpl>(this, display))
{
    registry.emplace_back(display, this);
}

HvSelectionX::~HvSelectionX()
{
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const std::pair<Display *, HvSelectionX *> &entry) {
                                      return entry.second == this;
                                  }),
                   registry.end());
    HvSelectionXImpl &d = *m_impl;
    for (const HvSelectionXImpl::Transfer &transfer : d.transfers)
        XSelectInput(d.display, transfer.requestor, NoEventMask);
    for (const HvSelectionXImpl::Request &request : d.requests) {
        if (request.owner != None)
            XSelectInput(d.display, request.owner, NoEventMask);
    }
    // Destroying the window gives up the selections it holds.
    XDestroyWindow(d.display, d.window);
}

HvSelectionX *HvSelectionX::of(_XDisplay *display)
{
    for (const std::pair<Display *, HvSelectionX *> &entry : registry) {
        if (entry.first == display)
            return entry.second;
    }
    return nullptr;
}

bool HvSelectionX::handleEvent(const _XEvent &event)
{
    HvSelectionXImpl &d = *m_impl;
    d.noteTime(event);
    switch (event.type) {
    case SelectionRequest:
        if (event.xselectionrequest.owner != d.window)
            return false;
        d.answerRequest(event.xselectionrequest);
        return true;
    case SelectionNotify:
        if (event.xselection.requestor != d.window)
            return false;
        d.received(event.xselection);
        return true;
    case SelectionClear: {
        if (event.xselectionclear.window != d.window)
            return false;
        const int selection = d.selectionOf(event.xselectionclear.selection);
        // A clear we caused ourselves, or one older than our ownership,
        // leaves the selection ours.
        if (selection < 0 || !d.held[selection].owned ||
            XGetSelectionOwner(d.display, event.xselectionclear.selection) == d.window)
            return true;
        d.held[selection] = HvSelectionXImpl::Held();
        if (lost)
            lost(selection);
        return true;
    }
    case DestroyNotify:
        return d.ownerDestroyed(event.xdestroywindow.window);
    case PropertyNotify: {
        // A transfer to ourselves sees both sides of the same property.
        const bool chunk = d.readChunk(event.xproperty);
        const bool asked = d.continueTransfer(event.xproperty);
        return chunk || asked || event.xproperty.window == d.window;
    }
    default:
        return false;
    }
}

bool HvSelectionX::setText(int selection, const std::string &text)
{
    HvSelectionXImpl &d = *m_impl;
    HvSelectionXImpl::Held &held = d.held[selection];
    // Still ours: only the text changes.
    if (held.owned) {
        held.text = text;
        return true;
    }
    const Atom atom = d.selectionAtom(selection);
    // The last event's time may be older than the current owner's; the
    // server's own clock is not.
    Time time = d.lastTime == CurrentTime ? d.freshTime() : d.lastTime;
    XSetSelectionOwner(d.display, atom, d.window, time);
    if (XGetSelectionOwner(d.display, atom) != d.window) {
        time = d.freshTime();
        XSetSelectionOwner(d.display, atom, d.window, time);
        if (XGetSelectionOwner(d.display, atom) != d.window)
            return false;
    }
    held = {true, text, time};
    return true;
}

void HvSelectionX::clear(int selection)
{
    HvSelectionXImpl &d = *m_impl;
    if (!d.held[selection].owned)
        return;
    d.held[selection] = HvSelectionXImpl::Held();
    XSetSelectionOwner(d.display, d.selectionAtom(selection), None,
                       d.lastTime == CurrentTime ? d.freshTime() : d.lastTime);
}

bool HvSelectionX::owns(int selection) const
{
    return m_impl->held[selection].owned;
}

const std::string &HvSelectionX::text(int selection) const
{
    return m_impl->held[selection].text;
}

uint64_t HvSelectionX::requestText(int selection)
{
    HvSelectionXImpl &d = *m_impl;
    const uint64_t id = d.nextRequest++;
    const Atom property = d.takeProperty();
    d.requests.push_back({id, d.selectionAtom(selection), d.utf8Atom, property, false, false, None,
                          std::string(), Clock::now() + d.timeout});
    // Without an owner the server refuses at once, through the same event.
    // NOTE: the time of the last event would make an owner that took the
    // selection since then refuse, as owners must; no event asks for this.
    XConvertSelection(d.display, d.selectionAtom(selection), d.utf8Atom, property, d.window,
                      CurrentTime);
    if (busy)
        busy();
    return id;
}

void HvSelectionX::setTimeout(std::chrono::milliseconds timeout)
{
    m_impl->timeout = std::max(timeout, std::chrono::milliseconds(1));
}

std::chrono::milliseconds HvSelectionX::timeout() const
{
    return m_impl->timeout;
}

void HvSelectionX::expire(Clock::time_point now)
{
    HvSelectionXImpl &d = *m_impl;
    for (auto transfer = d.transfers.begin(); transfer != d.transfers.end();) {
        if (transfer->deadline <= now) {
            const Window requestor = transfer->requestor;
            transfer = d.transfers.erase(transfer);
            d.watchForeign(requestor);
        } else {
            ++transfer;
        }
    }
    for (auto request = d.requests.begin(); request != d.requests.end();) {
        if (request->deadline <= now) {
            const auto index = request - d.requests.begin();
            d.finish(request, false, false);
            request = d.requests.begin() + index;
        } else {
            ++request;
        }
    }
}

bool HvSelectionX::isBusy() const
{
    return !m_impl->requests.empty() || !m_impl->transfers.empty();
}
