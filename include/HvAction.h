#ifndef HVACTION_H
#define HVACTION_H

#include <functional>

#include "HvExport.h"

class HvObject;

// A deferred call that the event queue runs in a later turn on the loop
// thread: when its object is null or still registered, and its callback is
// not empty. A call whose object died is dropped.
class HV_EXPORT HvAction
{
public:
    using Callback = std::function<void()>;

    HvAction(HvObject *object, Callback callback);
    HvAction(const HvAction &) = delete;
    HvAction &operator=(const HvAction &) = delete;
    virtual ~HvAction();

    HvObject *object() const { return m_object; }
    const Callback &callback() const { return m_callback; }

private:
    HvObject *m_object;
    Callback m_callback;
};

#endif
