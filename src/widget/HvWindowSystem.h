#ifndef HVWINDOWSYSTEM_H
#define HVWINDOWSYSTEM_H

#include "HvEventQueue.h"
#include "app/HvEventQueueImpl.h"
#include "app/HvWindowSystemHook.h"

#include <memory>

class HvClipboard;
class HvEventSourceX;
class HvNativeWindowHandle;
class HvSystemWindow;
class HvWidget;

// The window system as the queue sees it: the X11 event source and the one
// system window, which routes what the source reads to widgets. Installed
// into the queue for the application's first top-level widget; the queue
// owns it from then on.
class HV_HIDDEN HvWindowSystem : public HvWindowSystemHook
{
public:
    // Makes the window for `topWidget` (embedded into `parent`, or under the
    // root window when it is null) and hands its display to the source.
    HvWindowSystem(HvEventQueue::HvEventQueueImpl *queue, HvWidget *topWidget,
                   const HvNativeWindowHandle *parent);
    // The clipboard goes first, then the event source, then the window with
    // the whole widget tree.
    ~HvWindowSystem() override;

    // The window system of `queue`, or null: none was installed, or it is
    // being destroyed. Only this class is ever installed as the hook.
    static HvWindowSystem *of(const HvEventQueue *queue);
    // Its system window, or null.
    static HvSystemWindow *windowOf(const HvEventQueue *queue);

    HvSystemWindow *window() const { return m_window.get(); }
    // The application's clipboard, made on first use; null without a
    // native window.
    HvClipboard *clipboard();
    // The event source's factor for pointer positions.
    void setScaleFactor(double scaleFactor);

    // The window turns each native event into events for widgets; those for
    // widgets that are gone or hidden are dropped.
    void postNativeEvents() override;
    void waitForInput(int timeoutMilliseconds, int wakeDescriptor, pollfd *extra,
                      std::size_t extraCount) override;
    // Paints the popups over the rest, then puts what was painted on the
    // screen.
    void present() override;
    void pressReaching(HvObject *receiver) override;
    // A widget that leaves for another queue's tree leaves this window (it
    // forgets the widget as focus, hover, grab or popup); one that arrives
    // takes it. Top-level widgets keep their own.
    void objectLeaving(HvObject *object) override;
    void objectArrived(HvObject *object) override;

private:
    HvEventQueue::HvEventQueueImpl *m_queue;
    std::unique_ptr<HvEventSourceX> m_eventSource;
    std::unique_ptr<HvSystemWindow> m_window;
    std::unique_ptr<HvClipboard> m_clipboard;
};

#endif
