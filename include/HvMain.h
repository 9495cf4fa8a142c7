#ifndef HVMAIN_H
#define HVMAIN_H

#include <memory>
#include <string>

#include "HvExport.h"

class HvEventQueue;
class HvNativeWindowHandle;
class HvWidget;

// The application object: make exactly one, before any widget. It owns the
// event queue and, through it, the window and the whole widget tree.
class HV_EXPORT HvMain
{
public:
    HvMain();
    // The arguments are accepted and ignored.
    HvMain(int argc, char **argv);
    HvMain(const HvMain &) = delete;
    HvMain &operator=(const HvMain &) = delete;
    ~HvMain();

    HvEventQueue *eventQueue() const;

    // Called by the constructors of top-level widgets: the first one gets
    // the window (embedded into `parent`, or under the root window when it
    // is null); later ones get none.
    void setTopWidget(HvWidget *widget, const HvNativeWindowHandle *parent);
    // The window's top-level widget, or null while there is no window.
    HvWidget *topWidget() const;
    // The native window's handle; null while there is no window, or when
    // the native window could not be created.
    HvNativeWindowHandle *nativeWindowHandle() const;

    // The names by which the desktop knows the application's window
    // (WM_CLASS): the instance name, by default the program's file name,
    // and the class name, by default the instance name with its first
    // letter in upper case. An empty name restores the default.
    void setApplicationName(const std::string &name);
    std::string applicationName() const;
    void setApplicationClassName(const std::string &className);
    std::string applicationClassName() const;

    // Runs turns of the event queue until the window is closed (by the
    // application, the window manager, or another client destroying it),
    // sleeping between them until there is work (input, a timer due, a
    // posted event or action); with `block` false, runs one turn. Returns 0,
    // or 1 when there is no window to run for: no top-level widget (with an
    // error line), (for a blocking run) no native window because the display
    // could not be opened, which the window reported when it was made, or
    // the connection to the X server broke, which is reported on one error
    // line.
    int exec(bool block = true);

private:
    class HvMainImpl;
    std::unique_ptr<HvMainImpl> m_impl;
};

#endif
