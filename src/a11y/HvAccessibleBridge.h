#ifndef HVACCESSIBLEBRIDGE_H
#define HVACCESSIBLEBRIDGE_H

#include "HvExport.h"
#include "a11y/HvAtkObject.h"
#include "app/HvPollSource.h"

#include <glib.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class HvLabel;
class HvObject;
class HvSystemWindow;
class HvWidget;

// Shows the application to assistive tools (screen readers, magnifiers,
// test robots) over AT-SPI 2, the desktop's accessibility bus: each widget
// gets an ATK object on first request, and ATK's own bridge (libatk-bridge)
// speaks the protocol. The bridge's D-Bus traffic runs in GLib's default
// main context, which the loop turns as one more source of descriptors: no
// thread, no timer, no wake-up while nothing happens.
//
// The library loads this bridge as a module of its own
// (libhalvane-accessibility) only when an accessibility bus is about, and
// hands it to the loop as a poll source; it speaks to the library through
// the public API alone.
//
// Changes reach the tools at the end of each turn, before the loop sleeps:
// the bridge compares what each object told last with what its widget shows
// now (focus, states, name, value, text, caret, children, selection), so
// widgets need no hooks of their own and a burst of changes is told once.
class HV_HIDDEN HvAccessibleBridge : public HvPollSource, public HvAtkObjectDirectory
{
public:
    explicit HvAccessibleBridge(HvSystemWindow *window);
    // Connects to the accessibility bus; false (with one line said) when
    // none answers.
    bool connect();
    ~HvAccessibleBridge() override;
    HvAccessibleBridge(const HvAccessibleBridge &) = delete;
    HvAccessibleBridge &operator=(const HvAccessibleBridge &) = delete;

    // Tells the tools what changed since the last call.
    void synchronize();

    // HvPollSource
    int prepare(std::vector<pollfd> &watched) override;
    void dispatch(const pollfd *watched, std::size_t count) override;

    // HvAtkObjectDirectory
    AtkObject *objectForWidget(HvWidget *widget) override;
    AtkObject *objectForRow(HvWidget *list, std::size_t row) override;
    AtkObject *objectForPart(HvWidget *owner, HvObject *part) override;
    AtkObject *parentOf(HvAccessibleNode *node) override;
    HvWidget *topWidget() override;

    AtkObject *application() const { return m_application; }

private:
    void forget(HvWidget *widget);
    void forgetPart(HvObject *part);
    // Tells a change of the object's children, widgets and parts alike.
    template <typename Child>
    void tellChildren(AtkObject *object, std::vector<Child *> &told,
                      const std::vector<Child *> &children, std::size_t first);
    void synchronize(AtkObject *object);
    void synchronizeFocus();
    AtkObject *focusObjectOf(HvWidget *focus);
    static void remember(AtkObject *object);

    HvSystemWindow *m_window;
    AtkObject *m_application = nullptr;
    // The receiver of the widgets' death notices: its own death cuts them.
    std::unique_ptr<HvObject> m_deathReceiver;
    std::map<HvWidget *, AtkObject *> m_widgets;
    std::map<std::pair<HvWidget *, std::size_t>, AtkObject *> m_rows;
    std::map<HvObject *, AtkObject *> m_parts;
    // The object told focused last, with a reference of its own; a tab
    // widget's bar shows the focus on its current tab.
    AtkObject *m_focusObject = nullptr;
    GMainContext *m_context = nullptr;
    std::vector<GPollFD> m_pollFds;
    gint m_priority = 0;
    bool m_connected = false;
};

#endif
