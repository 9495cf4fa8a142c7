/*
 * Derives a window scale factor from the HALVANE_SCALE variable or the root window's Xft.dpi
 * resource. Both texts pass through one strict number parser, and 0 means no usable value at each
 * step, so a failure simply carries through to the caller.
 */
#include "x11/HvDesktopScale.h"

#include "x11/HvScaleFactor.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The whole text of a number, nothing before or after it.
double parsedNumber(const char *text)
{
    if (!text || !*text)
        return 0;
    char *end = nullptr;
    const double value = std::strtod(text, &end);
    // Trailing blanks are accepted, so "144 " gives 144, but "144dpi" gives 0.
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return end && *end == '\0' ? value : 0;
}

} // namespace

double hvScaleFromEnvironment()
{
    const double factor = parsedNumber(std::getenv("HALVANE_SCALE"));
    return hvIsUsableScaleFactor(factor) ? factor : 0;
}

double hvScaleFromDpi(double dpi)
{
    if (!std::isfinite(dpi) || dpi <= 0)
        return 0;
    // 100 dpi is 4.17 quarters, rounded to 4, so 1.0; 10 dpi would round to 0, which means no
    // value, hence the floor.
    return std::max(0.25, std::round(dpi / 96.0 * 4.0) / 4.0);
}

double hvScaleFromResources(Display *display, int screenNumber)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *value = nullptr;
    // The resources are a few kilobytes; a megabyte is more than any desktop
    // sets.
    if (XGetWindowProperty(display, RootWindow(display, screenNumber), XA_RESOURCE_MANAGER, 0,
                           1 << 18, False, XA_STRING, &type, &format, &count, &remaining,
                           &value) != Success ||
        !value) {
        return 0;
    }
    // Copied so that Xlib's buffer is freed before the returns below.
    const std::string text(reinterpret_cast<const char *>(value), count);
    XFree(value);
    if (type != XA_STRING || format != 8)
        return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(text.c_str());
    if (!database)
        return 0;
    char *resourceType = nullptr;
    XrmValue resource{};
    double dpi = 0;
    // The resource points into the database's memory, so it is parsed before the database is
    // destroyed.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &resourceType, &resource) && resource.addr)
        dpi = parsedNumber(std::string(resource.addr, resource.size).c_str());
    XrmDestroyDatabase(database);
    return hvScaleFromDpi(dpi);
}
