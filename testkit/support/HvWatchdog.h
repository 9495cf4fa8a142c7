#ifndef HVWATCHDOG_H
#define HVWATCHDOG_H

#include "HvSystemWindow.h"
#include "HvTimer.h"
#include "HvWidget.h"

#include <cstdint>

namespace hvtest {

// Ends a blocking exec that would otherwise hang the test; a test whose
// loop needed it has failed. The timer belongs to `top`'s tree.
class HvWatchdog
{
public:
    explicit HvWatchdog(HvWidget *top, uint64_t milliseconds = 5000)
        : m_timer(new HvTimer(top, milliseconds))
    {
        HvSystemWindow *window = top->systemWindow();
        m_timer->hv__add_observer_timeout(nullptr, [this, window] {
            m_fired = true;
            window->setClosed(true);
        });
        m_timer->start();
    }
    bool fired() const { return m_fired; }

private:
    HvTimer *m_timer;
    bool m_fired = false;
};

} // namespace hvtest

#endif
