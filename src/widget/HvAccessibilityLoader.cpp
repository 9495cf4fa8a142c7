/*
 * Finds out whether an accessibility bus seems to be about and, if so, connects a separately
 * loaded bridge to the event queue. One environment variable can settle the question; otherwise
 * signs of a bus are looked for, and only then is the module sought beside the library and its
 * start and stop functions fetched. The started bridge is a poll source in the queue's loop until
 * the returned loader is destroyed. The loader must therefore go before the queue it was given.
 */
#include "widget/HvAccessibilityLoader.h"

#include "Hv.h"
#include "HvEventQueue.h"
#include "HvLog.h"
#include "HvSystemWindow.h"
#include "app/HvEventQueueImpl.h"
#include "app/HvPollSource.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// The match is exact: an unset variable, or a value such as "yes", equals neither "0" nor "1" and
// leaves the decision to the other checks.
bool environmentSays(const char *value)
{
    const char *setting = std::getenv("HALVANE_ACCESSIBILITY");
    return setting && std::strcmp(setting, value) == 0;
}

// The bus launcher listens on a socket named after the display, in the
// user's runtime folder (or the cache folder without one).
bool launcherSocketExists()
{
    std::string folder;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        folder = runtime;
    else if (const char *cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        folder = cache;
    else if (const char *home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.cache";
    else
        return false;
    std::string display;
    // Only the display number goes into the name: "localhost:10.0" gives "10.0" after the last
    // colon, then "10", and so the socket "bus_10". Without DISPLAY or a colon the name is plain
    // "bus".
    if (const char *name = std::getenv("DISPLAY")) {
        const char *colon = std::strrchr(name, ':');
        display = colon ? std::string(colon + 1) : std::string();
        display = display.substr(0, display.find('.'));
    }
    const std::string socket = folder + "/at-spi/bus" + (display.empty() ? "" : "_" + display);
    struct stat status;
    return stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The module sits beside the shared library. A program that holds the
// library's code itself (statically) has no module to share it with.
std::string modulePath()
{
    // The address of a function in this file leads to the binary that holds this code, be it the
    // shared library or the program.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&launcherSocketExists), &info) || !info.dli_fname)
        return {};
    const std::string library = info.dli_fname;
    const std::size_t slash = library.rfind('/');
    const std::string name = slash == std::string::npos ? library : library.substr(slash + 1);
    // A prefix test, so that a versioned name such as libhalvane.so.1 passes too.
    if (name.rfind("libhalvane.so", 0) != 0)
        return {};
    return library.substr(0, slash == std::string::npos ? 0 : slash + 1) +
           "libhalvane-accessibility.so.1";
}

} // namespace

bool HvAccessibilityLoader::isWanted(HvSystemWindow *window)
{
    if (environmentSays("0"))
        return false;
    if (environmentSays("1"))
        return true;
    if (const char *address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address)
        return true;
    return launcherSocketExists() || (window && !window->rootWindowProperty("AT_SPI_BUS").empty());
}

std::unique_ptr<HvAccessibilityLoader> HvAccessibilityLoader::startIfWanted(HvEventQueue *queue,
                                                                            HvSystemWindow *window)
{
    HvEventQueue::HvEventQueueImpl *loop = HvEventQueue::HvEventQueueImpl::get(queue);
    if (!loop || !window || !isWanted(window))
        return nullptr;
    const std::string path = modulePath();
    // Loaded for good: the GLib types it registers cannot be unloaded.
    void *module =
        path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    auto start = module ? reinterpret_cast<HvPollSource *(*)(HvSystemWindow *)>(
                              dlsym(module, "hv_accessibility_start"))
                        : nullptr;
    auto stop = module ? reinterpret_cast<Stop>(dlsym(module, "hv_accessibility_stop")) : nullptr;
    // Both functions must be there before the bridge starts, since one started without a stop
    // function could not be ended.
    if (!start || !stop) {
        hvLog(Hv::LogWarning, "accessibility",
              "an accessibility bus is about, but the bridge module " +
                  (path.empty() ? std::string("libhalvane-accessibility") : path) +
                  " could not be loaded; assistive tools will not see this application");
        return nullptr;
    }
    HvPollSource *bridge = start(window);
    if (!bridge)
        return nullptr;
    loop->addPollSource(bridge);
    return std::unique_ptr<HvAccessibilityLoader>(new HvAccessibilityLoader(queue, bridge, stop));
}

HvAccessibilityLoader::HvAccessibilityLoader(HvEventQueue *queue, HvPollSource *bridge, Stop stop)
    : m_queue(queue)
    , m_bridge(bridge)
    , m_stop(stop)
{}

HvAccessibilityLoader::~HvAccessibilityLoader()
{
    // Out of the loop first, so that the loop does not hold a bridge that has been stopped.
    if (HvEventQueue::HvEventQueueImpl *loop = HvEventQueue::HvEventQueueImpl::get(m_queue))
        loop->removePollSource(m_bridge);
    m_stop(m_bridge);
}
