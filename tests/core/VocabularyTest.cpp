/*
 * Pins down the names and numbers of the game's enums, how text and numbers convert into each
 * other, and how a row is found by item kind. One template takes the expected names of an enum and
 * checks each position in both directions, from number to name and from name to number. The
 * spellings are themselves the data under test, odd ones included, so correcting one here without
 * the enum makes the test fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ButtonUpgradeType.h"
#include "core/CurrentFillType.h"
#include "core/DateTimeFormat.h"
#include "core/GameItemGenProperties.h"
#include "core/LockerType.h"
#include "core/PhoneBoothStatus.h"
#include "core/PickupGameTyps.h"
#include "core/SuggestedAdTypes.h"
#include "core/TransportationMethod.h"
#include "core/popupOpener.h"

namespace sy {
namespace {

using Names = std::vector<std::string>;

// Names in value order, from 0: they reach event names, marker keys and ad placements, so a
// rename or reorder must fail here.
template <class E>
void ExpectMembers(const Names& names) {
    // Stops on a different count, before the loop can cast a number that has no member. ASSERT
    // leaves only this function, so the calling test still goes on to the next enum.
    ASSERT_EQ(EnumCount<E>(), int(names.size()));
    for (int value = 0; value < int(names.size()); ++value) {
        // Adds the expected name to failure messages, since all enums and positions share the same
        // two checks.
        SCOPED_TRACE(names[std::size_t(value)]);
        EXPECT_EQ(NameOf(static_cast<E>(value)), names[std::size_t(value)]);
        // The result is an optional, so an unknown name comes back empty and fails the comparison.
        EXPECT_EQ(EnumFromName<E>(names[std::size_t(value)]), static_cast<E>(value));
    }
}

// A new member has to be added to the list at the same position as in the enum. Inserting it in
// the middle moves the numbers of all members after it.
TEST(VocabularyTest, EveryMemberKeepsItsNameAndNumber) {
    ExpectMembers<PickupGameTyps>({"burgers", "coke", "fries", "money", "fanta", "taco", "borritto",
                                   "natchos", "cottonCandy", "corn", "hotDogs", "lemonade",
                                   "milkSahke", "dogFood", "toilets"});
    ExpectMembers<LockerType>({"food_generator", "worker", "yardCustomization", "moneyGenerator",
                               "Manager", "Que", "Upgrader"});
    // Words repeat across enums with different numbers: phoneBooth is 14 here but 4 in
    // CurrentFillType, so a number must not be cast from one enum to another.
    ExpectMembers<ButtonUpgradeType>({"playerSpeed",
                                      "playerCapacity",
                                      "generatorSpeed",
                                      "generatorWorker",
                                      "passiveGenLevel",
                                      "bike",
                                      "roller",
                                      "hover",
                                      "vip",
                                      "assistant",
                                      "Happiness",
                                      "HappinessX3",
                                      "assistantWithMoney",
                                      "suitcase",
                                      "phoneBooth",
                                      "levelCompleteMultiplier",
                                      "partyTime",
                                      "assistantRestCap",
                                      "assistantRestSpeed",
                                      "playerCapacityLevel"});
    ExpectMembers<CurrentFillType>({"none", "lockedItem", "customer", "trash", "phoneBooth"});
    // The spelling "hovercarft" here differs from "hovercraft" in popupOpener, so the text of one
    // does not find the member of the other.
    ExpectMembers<TransportationMethod>({"Walk", "bike", "hovercarft", "rollers"});
    ExpectMembers<popupOpener>({"lemonade", "dogFood", "toilets", "bike", "roller", "hovercraft",
                                "waiterBurger", "waiterTaco", "waiterOutsideResto", "suitCase",
                                "PhoneBooth"});
    ExpectMembers<PhoneBoothStatus>({"isWaitingToActivate", "ActivatedRV", "TakingOrder"});
    ExpectMembers<SuggestedAdTypes>({"noPopupOpened", "playerUpgradeTabs", "playerUpgradeLemonade",
                                     "playerUpgradeTreats", "playerUpgradeWC"});
    ExpectMembers<DateTimeFormat>({"Seconds", "Minutes", "Hours", "Days", "Weeks"});
}

TEST(VocabularyTest, TextFormsAreExactAndNumbersWithoutMemberPrintAsDigits) {
    EXPECT_EQ(NameOf(PickupGameTyps::borritto), "borritto");
    EXPECT_EQ(NameOf(TransportationMethod::hovercarft), "hovercarft");
    EXPECT_EQ(int(PickupGameTyps::borritto), 6);
    // NameOf gives text even for a number outside the enum, sign included, so logging an odd
    // stored value still shows what it was.
    EXPECT_EQ(NameOf(static_cast<LockerType>(42)), "42");
    EXPECT_EQ(NameOf(static_cast<PickupGameTyps>(-1)), "-1");
    // The way back is strict: a wrong letter case or a corrected spelling gives an empty result,
    // not the nearest member.
    EXPECT_EQ(EnumFromName<PickupGameTyps>("Burgers"), std::nullopt);  // letter case counts
    EXPECT_EQ(EnumFromName<PickupGameTyps>("burrito"), std::nullopt);
}

// Two rows share the kind coke, with earnings 3 and 9, so the result shows which one wins.
TEST(VocabularyTest, RowLookupAnswersFromTheFirstRowOfTheKind) {
    auto first = std::make_shared<GameItemGenProperties>();
    first->itemType = PickupGameTyps::coke;
    first->itemEarning = 3;
    auto second = std::make_shared<GameItemGenProperties>();
    second->itemType = PickupGameTyps::coke;
    second->itemEarning = 9;
    auto fries = std::make_shared<GameItemGenProperties>();
    fries->itemType = PickupGameTyps::fries;
    // The null entry stands before both coke rows, so the lookup has to step over it to reach
    // them.
    ItemUpgradeList rows{fries, nullptr, first, second};

    // Compares shared pointers, so it must be the very row from the list and not a copy with equal
    // values.
    EXPECT_EQ(FindItemRow(rows, PickupGameTyps::coke), first);
    EXPECT_EQ(FindItemRow(rows, PickupGameTyps::fries), fries);
    // A kind without a row gives null, which callers have to expect.
    EXPECT_EQ(FindItemRow(rows, PickupGameTyps::taco), nullptr);
}

}  // namespace
}  // namespace sy
