#ifndef HVGUARD_H
#define HVGUARD_H

#include "HvExport.h"

class HvObject;

// A weak handle on an object: it reads null once the object is being
// destroyed, however that happened (deleted by a callback, with its parent,
// its container or the top-level widget, or by a nested turn of the loop).
// It turns null when the object's own class destructors are done and its
// aboutToBeDeleted callbacks have run, before its children die; a guard
// taken on a dying object reads null at once.
// It is how toolkit code, and a widget of one's own, survives a callback
// that deletes anything: take one before a call that may run application
// code, and go on only while it still holds the object.
//
//   const HvGuard<HvButton> alive(this);
//   toggled(true);
//   if (!alive)
//       return;
//   pressed();
//
// A guard costs a few pointer writes to take and to drop, and no allocation.
// It belongs to the thread that runs its object.
class HV_EXPORT HvObjectGuard
{
public:
    HvObjectGuard() = default;
    explicit HvObjectGuard(const HvObject *object) { attach(object); }
    HvObjectGuard(const HvObjectGuard &other) { attach(other.m_object); }
    HvObjectGuard &operator=(const HvObjectGuard &other)
    {
        if (other.m_object != m_object) {
            detach();
            attach(other.m_object);
        }
        return *this;
    }
    ~HvObjectGuard() { detach(); }

    // The object, or null once it is gone.
    HvObject *object() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Watches `object` from now on (null watches nothing).
    void reset(const HvObject *object = nullptr)
    {
        if (object == m_object)
            return;
        detach();
        attach(object);
    }

private:
    // The object base clears its guards when it dies.
    friend class HvObject;

    void attach(const HvObject *object);
    void detach();

    HvObject *m_object = nullptr;
    // The other guards of the same object.
    HvObjectGuard *m_previous = nullptr;
    HvObjectGuard *m_next = nullptr;
};

// An HvObjectGuard that hands out the object as the class it was taken for.
// It reads like a pointer, so a field that names a child the application may
// delete can be one:
//   HvGuard<HvTimer> cursorTimer; // null once the application deleted it
template <typename T>
class HV_EXPORT HvGuard : public HvObjectGuard
{
public:
    HvGuard() = default;
    explicit HvGuard(T *object)
        : HvObjectGuard(object)
    {}
    HvGuard &operator=(T *object)
    {
        reset(object);
        return *this;
    }

    T *get() const { return static_cast<T *>(object()); }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }
    void reset(T *object = nullptr) { HvObjectGuard::reset(object); }
};

#endif
