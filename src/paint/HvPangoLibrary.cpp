#include "paint/HvPangoLibrary.h"

#include "Hv.h"
#include "HvLog.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <system_error>
#include <thread>

namespace {

// Pango's cairo binding; Pango, GObject and GLib come with it.
constexpr const char *libraryName = "libpangocairo-1.0.so.0";

[[noreturn]] void failToLoad(const std::string &reason)
{
    hvLog(Hv::LogError, "const HvPangoLibrary &HvPangoLibrary::get()",
          std::string("can't load the text library ") + libraryName + ": " + reason);
    std::abort();
}

} // namespace

HvPangoLibrary::HvPangoLibrary()
{
    // Reading fontconfig's configuration takes longer than loading Pango, and
    // needs nothing of it: the two go side by side. Pango would otherwise
    // start reading it only once loaded, at its first font map.
    std::thread configuration;
    try {
        configuration = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
    }
    void *library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        failToLoad(dlerror());
    const auto find = [library](const char *name) {
        void *symbol = dlsym(library, name);
        if (!symbol)
            failToLoad(std::string(name) + " is missing");
        return symbol;
    };
#define HV_PANGO_FIND(name) name = reinterpret_cast<decltype(name)>(find(#name));
    HV_PANGO_FUNCTIONS(HV_PANGO_FIND)
#undef HV_PANGO_FIND
    g_utf8_skip = *static_cast<const gchar *const *>(find("g_utf8_skip"));
    if (configuration.joinable())
        configuration.join();
    else
        FcInit();
}

const HvPangoLibrary &HvPangoLibrary::get()
{
    static const HvPangoLibrary library;
    return library;
}
