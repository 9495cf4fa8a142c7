#ifndef HVOBJECTSET_H
#define HVOBJECTSET_H

#include <cstddef>
#include <cstdint>
#include <vector>

class HvObject;

// A set of object addresses held in one open-addressed table (linear
// probing, at most three quarters full). Every object joins and leaves the
// queue's registered set and every delivery looks its receiver up, so
// members cost no allocation of their own and a look-up touches one short
// run of slots.
// Addresses are only compared, never followed: asking about a dead object
// is fine.
class HvObjectSet
{
public:
    HvObjectSet();

    // Returns whether `object` was added (false for null or a member).
    bool insert(const HvObject *object);
    void erase(const HvObject *object);
    bool contains(const HvObject *object) const;
    std::size_t size() const { return m_size; }
    void clear();
    // Calls visit(object) for every member; visit must not change the set.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const HvObject *object : m_slots) {
            if (object)
                visit(object);
        }
    }

private:
    std::size_t home(const HvObject *object) const;
    std::size_t next(std::size_t slot) const { return (slot + 1) & m_mask; }
    void grow();

    std::vector<const HvObject *> m_slots; // null marks a free slot
    std::size_t m_size = 0;
    std::size_t m_mask;
};

#endif
