/*
 * Loads the default level and checks that its first shop has a premium lane and birthday
 * customers, and that the level holds one phone booth and a tagged zone for each offer listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "customers/PhoneBooth.h"
#include "customers/QueManager.h"
#include "production/ItemGenerator.h"
#include "support/LevelPlay.h"
#include "ui/PopOpener.h"

namespace sy {
namespace {

template <class T>
std::vector<T*> All(World& world) {
    // Walks the tree under each root object, so components are found at any depth.
    std::vector<T*> all;
    for (int i = 0; i < world.rootCount(); ++i)
        for (T* c : world.root(i).GetComponentsInChildren<T>(true))
            all.push_back(c);
    return all;
}

// The special customers, the phone and the offers are met in play only if the level has them.
TEST(DefaultLevelOffers, HasAPremiumLaneAPhoneBoothAndEveryOfferZone) {
    test::LevelPlay play(test::LoadLevelFile(test::DefaultLevelPath()));
    // Throws if the level has no shop, which fails the test.
    LevelInfo& first = *play.manager().shopsInGame.at(0);
    EXPECT_TRUE(std::any_of(first.queManagersInLevel.begin(), first.queManagersInLevel.end(),
                            [](const Ref<QueManager>& q) { return q->isPremiumLane; }));
    EXPECT_GT(first.kidPartyAvailability, 0) << "birthday customers can come";

    std::vector<PhoneBooth*> booths = All<PhoneBooth>(*play.world);
    // Asserted rather than expected, because the first booth is used below.
    ASSERT_EQ(booths.size(), 1u);
    // A booth must not ask for food that no generator in its shop makes.
    std::set<PickupGameTyps> made;
    for (auto& station : first.foodGenerators)
        made.insert(station->genertorType);
    for (PickupGameTyps kind : booths[0]->avialableOrderTypes)
        EXPECT_TRUE(made.count(kind)) << NameOf(kind) << " is made where the booth stands";

    std::set<popupOpener> zones;
    for (PopOpener* zone : All<PopOpener>(*play.world))
        if (zone->gameObject().tag() == "PopupOpener") zones.insert(zone->popupType);
    for (popupOpener kind : {popupOpener::bike, popupOpener::lemonade, popupOpener::dogFood,
                             popupOpener::toilets, popupOpener::PhoneBooth})
        EXPECT_TRUE(zones.count(kind)) << NameOf(kind);
}

}  // namespace
}  // namespace sy
