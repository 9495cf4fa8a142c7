#ifndef HVMAIN_H
#define HVMAIN_H

#include <memory>

class HvEventQueue;

// The application object: make exactly one, before any widget. It owns the
// event queue and, through it, the window and the whole widget tree.
class HvMain
{
public:
    HvMain();
    // The arguments are accepted and ignored.
    HvMain(int argc, char **argv);
    HvMain(const HvMain &) = delete;
    HvMain &operator=(const HvMain &) = delete;
    ~HvMain();

    HvEventQueue *eventQueue() const;

    // Runs turns of the event queue, 1 ms apart, until the window is closed;
    // with `block` false, runs one turn. Returns 0, or 1 when there is no
    // window to run for.
    int exec(bool block = true);

private:
    class HvMainImpl;
    std::unique_ptr<HvMainImpl> m_impl;
};

#endif
