#include "HvObserver.h"

#include <algorithm>

HvObserver::HvObserver(HvObject *object)
    : m_object(object)
{}

HvObserver::~HvObserver() = default;

HvObserverList::HvObserverList() = default;

HvObserverList::~HvObserverList() = default;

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
    if (m_emissions == 0) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), matches),
                        m_entries.end());
        return;
    }
    // A callback may belong to one of these observers and still be running.
    for (std::unique_ptr<HvObserver> &observer : m_entries) {
        if (matches(observer))
            m_removed.push_back(std::move(observer));
    }
}

void HvObserverList::clear()
{
    m_entries.clear();
    m_removed.clear();
}

void HvObserverList::compact()
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), nullptr), m_entries.end());
    m_removed.clear();
}
