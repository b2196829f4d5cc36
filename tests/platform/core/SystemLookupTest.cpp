#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace sy {
namespace {

struct Store : WorldSystem {};
struct DiskStore : Store {};
struct Clock : WorldSystem {};

// Lookups are remembered after the first one; adding a system must still be seen by lookups
// that found nothing, or found it only as a base, before.
TEST(SystemLookupTest, KeptAnswersFollowSystemsAddedLater) {
    World world;
    EXPECT_EQ(world.GetSystem<Store>(), nullptr);
    EXPECT_EQ(world.GetSystem<Clock>(), nullptr);

    DiskStore& disk = world.AddSystem<DiskStore>();
    EXPECT_EQ(world.GetSystem<Store>(), &disk);  // found through its base
    EXPECT_EQ(world.GetSystem<DiskStore>(), &disk);
    EXPECT_EQ(world.GetSystem<Clock>(), nullptr);

    // A system of exactly the asked type wins over one that only derives from it.
    Store& plain = world.AddSystem<Store>();
    EXPECT_EQ(world.GetSystem<Store>(), &plain);
    EXPECT_EQ(world.GetSystem<DiskStore>(), &disk);

    Clock& clock = world.AddSystem<Clock>();
    EXPECT_EQ(world.GetSystem<Clock>(), &clock);
    EXPECT_EQ(world.GetSystem<Store>(), &plain);

    // Another world keeps answers of its own.
    World other;
    EXPECT_EQ(other.GetSystem<Store>(), nullptr);
    EXPECT_EQ(world.GetSystem<Store>(), &plain);
}

}  // namespace
}  // namespace sy
