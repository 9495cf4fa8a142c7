/*
 * Keeps a process-wide record of watched windows and decides from it which X errors are absorbed
 * and which go on to the handlers installed before. Watching a window or beginning a trap installs
 * the two handlers; from then on Xlib's callbacks write what they learn into the shared lists, and
 * the query methods read it back. One mutex guards the lists and is not recursive, so nothing that
 * takes it may be called with it held.
 */
#include "x11/HvConnectionWatch.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Watched
{
    Display *display;
    Window window;
    bool ownsConnection;
    bool windowLost;
    bool connectionLost;
};

// Xlib calls the handlers from inside any call on any connection, on
// whatever thread made it.
std::mutex watchedMutex;
std::vector<Watched> watched;
std::vector<std::pair<Display *, Window>> tolerated;
const std::size_t toleratedLimit = 64;
struct ErrorTrap
{
    Display *display;
    unsigned long sequence;
    bool caught;
};
std::vector<ErrorTrap> traps;
XErrorHandler previousErrorHandler = nullptr;
XIOErrorHandler previousIOErrorHandler = nullptr;

// Expects the caller to hold the lock. The pointer leads into the vector, so it is good only until
// an entry is added or removed.
Watched *find(Display *display, Window window)
{
    auto entry = std::find_if(watched.begin(), watched.end(), [&](const Watched &w) {
        return w.display == display && w.window == window;
    });
    return entry == watched.end() ? nullptr : &*entry;
}

// Whether `display` carries a window that is gone, noting first whether
// `error` (if any) reports one gone.
bool hasLostWindow(Display *display, const XErrorEvent *error)
{
    bool lost = false;
    for (Watched &w : watched) {
        if (w.display != display)
            continue;
        if (error && (error->error_code == BadWindow || error->error_code == BadDrawable) &&
            error->resourceid == w.window)
            w.windowLost = true;
        // No early exit here: a later entry may be the one the error names, and its flag must
        // still be set.
        lost = lost || w.windowLost;
    }
    return lost;
}

int onError(Display *display, XErrorEvent *error)
{
    // Copied under the lock but called after its release: an earlier handler that made its way
    // back into this class would otherwise deadlock.
    XErrorHandler previous;
    {
        std::lock_guard<std::mutex> lock(watchedMutex);
        // Once a window is gone, so is everything made on it (the surface's
        // pictures among them): errors about those are expected.
        if (hasLostWindow(display, error))
            return 0;
        if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
            std::find(tolerated.begin(), tolerated.end(),
                      std::make_pair(display, static_cast<Window>(error->resourceid))) !=
                tolerated.end())
            return 0;
        for (ErrorTrap &trap : traps) {
            // Serials number the requests, so a trap takes errors from its starting request on:
            // with sequence 120, an error with serial 119 passes it by, and one with serial 120
            // sets caught.
            if (trap.display == display && error->serial >= trap.sequence) {
                trap.caught = true;
                return 0;
            }
        }
        previous = previousErrorHandler;
    }
    return previous ? previous(display, error) : 0;
}

int onIOError(Display *display)
{
    XIOErrorHandler previous;
    {
        std::lock_guard<std::mutex> lock(watchedMutex);
        bool owned = false;
        for (Watched &w : watched) {
            if (w.display == display && w.ownsConnection) {
                w.connectionLost = true;
                // The window goes with its connection, so later errors on this display are dropped
                // through hasLostWindow.
                w.windowLost = true;
                owned = true;
            }
        }
        if (owned)
            return 0;
        previous = previousIOErrorHandler;
    }
    return previous ? previous(display) : 0;
}

// Called after the handler above, in place of Xlib's exit(): returning lets
// the failed call return.
void onIOErrorExit(Display *, void *) {}

// Once, the first time a connection is watched or trapped; with the lock
// held.
void installHandlers()
{
    static const bool installed = [] {
        previousErrorHandler = XSetErrorHandler(onError);
        previousIOErrorHandler = XSetIOErrorHandler(onIOError);
        return true;
    }();
    (void)installed;
}

} // namespace

void HvConnectionWatch::watch(Display *display, Window window, bool ownsConnection)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    installHandlers();
    // Watching a pair again clears its flags in place; a second entry would be one that find never
    // reaches.
    if (Watched *entry = find(display, window))
        *entry = {display, window, ownsConnection, false, false};
    else
        watched.push_back({display, window, ownsConnection, false, false});
    if (ownsConnection)
        XSetIOErrorExitHandler(display, onIOErrorExit, nullptr);
}

void HvConnectionWatch::unwatch(Display *display, Window window)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    watched.erase(std::remove_if(
                      watched.begin(), watched.end(),
                      [&](const Watched &w) { return w.display == display && w.window == window; }),
                  watched.end());
}

// Tells whether the window is watched, not whether the flag changed, so a repeated report also
// gives true.
bool HvConnectionWatch::windowDestroyed(Display *display, Window window)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    Watched *entry = find(display, window);
    if (!entry)
        return false;
    entry->windowLost = true;
    return true;
}

bool HvConnectionWatch::isWindowLost(Display *display, Window window)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    Watched *entry = find(display, window);
    return entry && entry->windowLost;
}

void HvConnectionWatch::tolerate(Display *display, Window window)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    const auto entry = std::make_pair(display, window);
    // Removing the pair first moves a repeat to the newest end and makes room: with 64 entries a
    // repeat evicts nothing, while a new pair pushes out the oldest.
    tolerated.erase(std::remove(tolerated.begin(), tolerated.end(), entry), tolerated.end());
    if (tolerated.size() == toleratedLimit)
        tolerated.erase(tolerated.begin());
    tolerated.push_back(entry);
}

bool HvConnectionWatch::isConnectionLost(Display *display)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    return std::any_of(watched.begin(), watched.end(), [display](const Watched &w) {
        return w.display == display && w.connectionLost;
    });
}

void HvConnectionWatch::beginErrorTrap(Display *display, unsigned long sequence)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    installHandlers();
    traps.push_back({display, sequence, false});
}

// Reports what onError has recorded so far. Errors arrive asynchronously, so the caller needs a
// round trip such as XSync before this; once the trap is erased it catches nothing more.
bool HvConnectionWatch::endErrorTrap(Display *display)
{
    std::lock_guard<std::mutex> lock(watchedMutex);
    auto trap = std::find_if(traps.begin(), traps.end(),
                             [display](const ErrorTrap &t) { return t.display == display; });
    if (trap == traps.end())
        return false;
    const bool caught = trap->caught;
    traps.erase(trap);
    return caught;
}
