#ifndef HVPOLLSOURCE_H
#define HVPOLLSOURCE_H

#include "HvExport.h"

#include <poll.h>

#include <cstddef>
#include <vector>

// A service besides the window system whose file descriptors the loop
// watches while it sleeps (the accessibility bus, for one). The loop asks it
// before every wait and hands it the result after, on the loop thread, so
// that the service needs no thread and no timer of its own.
class HV_HIDDEN HvPollSource
{
public:
    virtual ~HvPollSource() = default;
    // Appends the descriptors to watch and returns the longest wait in
    // milliseconds the source allows, -1 for any.
    virtual int prepare(std::vector<pollfd> &watched) = 0;
    // Hands back the source's descriptors as the wait left them.
    virtual void dispatch(const pollfd *watched, std::size_t count) = 0;
};

#endif
