#include "app/HvObjectSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

const HvObject *address(std::uintptr_t n)
{
    return reinterpret_cast<const HvObject *>(n * 16);
}

} // namespace

// Random inserts and erases over a small range of heap-like addresses, so
// that runs collide, wrap around the table's end and get shifted back; the
// set must always agree with a reference set.
TEST(ObjectSet, AgreesWithAReferenceSetThroughGrowthAndErasure)
{
    std::mt19937 random(7);
    HvObjectSet set;
    std::unordered_set<const HvObject *> reference;
    for (int round = 0; round < 200000; ++round) {
        const HvObject *object = address(1 + random() % 3000);
        if (random() % 3) {
            EXPECT_EQ(set.insert(object), reference.insert(object).second);
        } else {
            set.erase(object);
            reference.erase(object);
        }
        if (round % 1000 == 0) {
            for (std::uintptr_t n = 1; n <= 3000; ++n)
                ASSERT_EQ(set.contains(address(n)), reference.count(address(n)) == 1) << n;
        }
        ASSERT_EQ(set.size(), reference.size());
    }
    EXPECT_FALSE(set.insert(nullptr));
    EXPECT_FALSE(set.contains(nullptr));
    set.clear();
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.contains(address(1)));
}
