/*
 * Keeps an owning list of observers that can be edited while emissions over it are running. With
 * no emission, removal destroys observers at once; during one, they move to the outermost emission
 * and leave null slots, which compact erases.
 */
#include "HvObserver.h"

#include <algorithm>

HvObserver::HvObserver(HvObject *object)
    : m_object(object)
{}

HvObserver::~HvObserver() = default;

HvObserverList::HvObserverList() = default;

HvObserverList::~HvObserverList()
{
    clear();
    // The emissions still running learn that their sender is gone.
    for (Emission *emission = m_emission; emission; emission = emission->m_outer)
        emission->m_list = nullptr;
}

void HvObserverList::append(std::unique_ptr<HvObserver> observer)
{
    if (observer)
        m_entries.push_back(std::move(observer));
}

void HvObserverList::removeReceiver(HvObject *receiver)
{
    auto matches = [receiver](const std::unique_ptr<HvObserver> &observer) {
        return observer && observer->object() == receiver;
    };
    if (!m_emission) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), matches),
                        m_entries.end());
        return;
    }
    // Erasing here would shift entries under the running emission, so removing B from A, B, C
    // leaves A, null, C.
    for (std::unique_ptr<HvObserver> &observer : m_entries) {
        if (matches(observer))
            bury(observer);
    }
}

void HvObserverList::clear()
{
    if (m_emission) {
        for (std::unique_ptr<HvObserver> &observer : m_entries)
            bury(observer);
    }
    m_entries.clear();
}

// Call only while an emission runs. The outermost one takes ownership because nested emissions end
// before it; an already null slot is skipped.
void HvObserverList::bury(std::unique_ptr<HvObserver> &observer)
{
    Emission *outermost = m_emission;
    while (outermost->m_outer)
        outermost = outermost->m_outer;
    if (observer)
        outermost->m_removed.push_back(std::move(observer));
}

void HvObserverList::compact()
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
}
