#ifndef HVDEATHS_H
#define HVDEATHS_H

#include "HvObject.h"

namespace hvtest {

// Counts the deaths of the objects it watches, through their
// aboutToBeDeleted action. It must outlive them: it is no object itself, so
// nothing cuts the connection when it goes first.
struct HvDeaths
{
    void watch(HvObject *object)
    {
        object->hv__add_observer_aboutToBeDeleted(nullptr, [this](HvObject *) { ++count; });
    }
    int count = 0;
};

} // namespace hvtest

#endif
