#include "HvGuard.h"

#include "core/HvObjectImpl.h"

// The guards of one object form a list whose head the object holds, so that
// taking and dropping a guard costs no allocation and no search.
// A dying object takes no guards: one taken in a child's destructor, say,
// reads null at once, as every earlier one does by then.
void HvObjectGuard::attach(const HvObject *object)
{
    HvObject::HvObjectImpl *impl = object ? HvObject::HvObjectImpl::get(object) : nullptr;
    if (!impl || impl->dying)
        return;
    m_object = const_cast<HvObject *>(object);
    HvObjectGuard *&first = impl->guards;
    m_previous = nullptr;
    m_next = first;
    if (first)
        first->m_previous = this;
    first = this;
}

void HvObjectGuard::detach()
{
    if (!m_object)
        return;
    if (m_previous)
        m_previous->m_next = m_next;
    else
        HvObject::HvObjectImpl::get(m_object)->guards = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    m_object = nullptr;
    m_previous = nullptr;
    m_next = nullptr;
}
