#include "app/HvObjectSet.h"

namespace {

constexpr unsigned initialBits = 6;

} // namespace

HvObjectSet::HvObjectSet()
    : m_slots(std::size_t(1) << initialBits, nullptr)
    , m_mask((std::size_t(1) << initialBits) - 1)
{}

// Objects made one after another lie close together in memory, and so do
// their slots here: within a 4 KiB page the address bits go straight to the
// slot, so a tree built or torn down in order walks the table in order. The
// page number is scrambled on top, spreading pages (and page-aligned
// objects) over the whole table.
std::size_t HvObjectSet::home(const HvObject *object) const
{
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(object);
    return ((address >> 4) + (address >> 12) * UINT64_C(0x9E3779B97F4A7C15)) & m_mask;
}

bool HvObjectSet::insert(const HvObject *object)
{
    if (!object)
        return false;
    std::size_t slot = home(object);
    for (; m_slots[slot]; slot = next(slot)) {
        if (m_slots[slot] == object)
            return false;
    }
    m_slots[slot] = object;
    // Fuller would lengthen the runs a look-up walks; emptier costs each
    // member of a large tree more slots than it costs the object itself.
    if (++m_size * 4 > m_slots.size() * 3)
        grow();
    return true;
}

void HvObjectSet::erase(const HvObject *object)
{
    if (!object)
        return;
    std::size_t hole = home(object);
    for (; m_slots[hole] != object; hole = next(hole)) {
        if (!m_slots[hole])
            return;
    }
    // Shift later members of the run back into the hole unless that would
    // move one in front of its home slot.
    for (std::size_t slot = next(hole); m_slots[slot]; slot = next(slot)) {
        const std::size_t wanted = home(m_slots[slot]);
        const bool between =
            hole <= slot ? hole < wanted && wanted <= slot : hole < wanted || wanted <= slot;
        if (between)
            continue;
        m_slots[hole] = m_slots[slot];
        hole = slot;
    }
    m_slots[hole] = nullptr;
    --m_size;
}

bool HvObjectSet::contains(const HvObject *object) const
{
    if (!object)
        return false;
    for (std::size_t slot = home(object); m_slots[slot]; slot = next(slot)) {
        if (m_slots[slot] == object)
            return true;
    }
    return false;
}

void HvObjectSet::clear()
{
    m_slots.assign(std::size_t(1) << initialBits, nullptr);
    m_mask = m_slots.size() - 1;
    m_size = 0;
}

void HvObjectSet::grow()
{
    std::vector<const HvObject *> old(m_slots.size() * 2, nullptr);
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    for (const HvObject *object : old) {
        if (!object)
            continue;
        std::size_t slot = home(object);
        while (m_slots[slot])
            slot = next(slot);
        m_slots[slot] = object;
    }
}
