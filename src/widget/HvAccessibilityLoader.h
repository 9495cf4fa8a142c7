#ifndef HVACCESSIBILITYLOADER_H
#define HVACCESSIBILITYLOADER_H

#include "HvExport.h"

#include <memory>

class HvEventQueue;
class HvPollSource;
class HvSystemWindow;

// Starts the accessibility bridge, a module beside the library
// (libhalvane-accessibility), when assistive tools may be listening: an
// accessibility bus is announced by AT_SPI_BUS_ADDRESS, by the bus
// launcher's socket for the display in the user's runtime folder, or by the
// AT_SPI_BUS property of the root window; HALVANE_ACCESSIBILITY=1 starts it
// anyway and =0 never. Without a bus nothing is loaded or connected, so an
// application pays a few checks at start-up and nothing after.
class HV_HIDDEN HvAccessibilityLoader
{
public:
    static bool isWanted(HvSystemWindow *window);
    // Null when not wanted, or when the module or the bus is not there.
    static std::unique_ptr<HvAccessibilityLoader> startIfWanted(HvEventQueue *queue,
                                                                HvSystemWindow *window);

    ~HvAccessibilityLoader();
    HvAccessibilityLoader(const HvAccessibilityLoader &) = delete;
    HvAccessibilityLoader &operator=(const HvAccessibilityLoader &) = delete;

private:
    using Stop = void (*)(HvPollSource *);
    HvAccessibilityLoader(HvEventQueue *queue, HvPollSource *bridge, Stop stop);

    HvEventQueue *m_queue;
    HvPollSource *m_bridge;
    Stop m_stop;
};

#endif
