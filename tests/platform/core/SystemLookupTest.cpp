#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Stepping skips the services that only answer events; every one that steps must still see
// every stage, in the order the services were added, including one that inherits its Step and
// one added by another's Step.
struct Stepper : WorldSystem {
    Stepper(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Step(FrameStage stage, World& world) override {
        log.push_back(name + std::to_string(int(stage)));
        if (addLate && stage == FrameStage::Physics) {
            addLate = false;
            world.AddSystem<Stepper>(log, "late");
        }
    }
    std::vector<std::string>& log;
    std::string name;
    bool addLate = false;
};
struct InheritedStepper : Stepper {
    using Stepper::Stepper;
};

TEST(SystemLookupTest, EveryStepperSeesEveryStageInOrderOfAddition) {
    World world;
    std::vector<std::string> log;
    world.AddSystem<Stepper>(log, "a").addLate = true;
    world.AddSystem<Clock>();
    world.AddSystem<InheritedStepper>(log, "b");
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "late0", "a1", "b1", "late1", "a2", "b2",
                                             "late2"}));
}

}  // namespace
}  // namespace sy
