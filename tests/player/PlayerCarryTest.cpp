/*
 * Checks how the player collects items, stacks them on a tray and loses them again. Items come
 * straight from a test or from a station the player stands at with the finger lifted, and are kept
 * in PickupList in the order they were taken. From there they leave through the trash or the
 * outdoor zone, while money skips the tray and flies to the wallet. Tests place the player by
 * teleporting and then step the world, so that it notices the new place before anything is
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePreferences.h"
#include "support/Playfield.h"

namespace sy {
namespace {

using test::kFramesPerSecond;
using test::kGenerationTime;

// Where a carried item sits: its column and its height in that column.
struct Slot {
    int column;
    float height;
    // Columns must match exactly, but heights come out of float arithmetic and get a small
    // tolerance.
    friend bool operator==(const Slot& a, const Slot& b) {
        return a.column == b.column && std::abs(a.height - b.height) < 1e-4f;
    }
    friend std::ostream& operator<<(std::ostream& os, const Slot& s) {
        return os << "(column " << s.column << ", " << s.height << ")";
    }
};

class PlayerCarryTest : public test::Playfield {
  protected:
    // The base class prepares the playfield first, since the avatar is added to it.
    void SetUp() override {
        Playfield::SetUp();
        avatar = AddAvatar({0, 0, 0});
        player = avatar.player;
        Step(5);
    }

    // The item starts away from the avatar, so a right slot on the tray shows that it was really
    // moved there. The world owns it; the caller gets a reference.
    PickUps& MakeItem(PickupGameTyps kind = PickupGameTyps::burgers) {
        GameObject& o = world->Instantiate(test::ItemTemplate(kind));
        o.transform().setPosition({3.0f, 0.5f, 3.0f});
        return *o.GetComponent<PickUps>();
    }
    // Lists the slots in the order of PickupList. An item that hangs under neither column gets -1,
    // which matches no expected slot.
    std::vector<Slot> TraySlots() const {
        std::vector<Slot> out;
        for (const auto& item : player->PickupList) {
            GameObject* parent = item->gameObject().parent();
            int column = parent == avatar.column[0] ? 0 : parent == avatar.column[1] ? 1 : -1;
            out.push_back({column, item->transform().localPosition().y});
        }
        return out;
    }
    // A station with `stock` items ready, a little way off the avatar.
    ItemGenerator& StockedStation(int stock, PickupGameTyps kind = PickupGameTyps::burgers,
                                  glm::vec3 at = {6, 0, 0}) {
        ItemGenerator& station = AddStation({.kind = kind,
                                             .slots = stock,
                                             .at = at,
                                             .moneyGenerator = kind == PickupGameTyps::money});
        // The station makes one item per kGenerationTime, so the wait grows with the stock, with
        // one more step to begin. The check after it stops a short stock from misleading the test.
        Step(1 + stock * int(kGenerationTime * kFramesPerSecond));
        EXPECT_EQ(int(station.geneartedPickups.size()), stock);
        return station;
    }
    void StandAt(const ItemGenerator& station) {
        Teleport(*player, station.transform().position());
        Step(2);
    }

    test::AvatarParts avatar;
    PlayerController* player = nullptr;
};

// Items alternate between the columns, starting with column 1, and each pair lies 0.3 higher than
// the one before. The fifth item therefore opens the third layer at 0.6. The tray holds 10, so the
// counter reads 5/10 and the bar is half full.
TEST_F(PlayerCarryTest, StackGrowsInTwoColumnsOfLayers) {
    const std::vector<Slot> expected = {{1, 0.0f}, {0, 0.0f}, {1, 0.3f}, {0, 0.3f}, {1, 0.6f}};
    for (size_t i = 0; i < expected.size(); ++i)
        player->PickUpObject(MakeItem());
    StepSeconds(0.6f);  // the items jump onto the tray
    EXPECT_EQ(TraySlots(), expected);
    for (const auto& item : player->PickupList) {
        EXPECT_NEAR(item->transform().localScale().x, 1.0f, 1e-4f);
        // A w of 1 or -1 means no rotation, since both signs stand for the same one.
        EXPECT_NEAR(glm::abs(item->transform().localRotation().w), 1.0f, 1e-4f);
    }
    EXPECT_EQ(player->currentTextPickups->text, "5/10");
    EXPECT_FLOAT_EQ(player->fillPickupProgress->fillAmount, 0.5f);
    EXPECT_TRUE(avatar.animator->GetBool("WithTray"));
}

// A slot follows from the place in the list, so the items after the gap move up. With 3 carried
// and index 1 removed, the last item goes from column 1 at 0.3 to column 0 at 0.
TEST_F(PlayerCarryTest, RemovingAnItemFromTheMiddleClosesTheGap) {
    struct Case {
        int carried;
        int removed;
        std::vector<Slot> after;
    };
    const Case cases[] = {
        {3, 1, {{1, 0.0f}, {0, 0.0f}}},
        {5, 2, {{1, 0.0f}, {0, 0.0f}, {1, 0.3f}, {0, 0.3f}}},
        {4, 0, {{1, 0.0f}, {0, 0.0f}, {1, 0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        player->DestroyEveryPickup();
        std::vector<PickUps*> items;
        for (int i = 0; i < c.carried; ++i) {
            items.push_back(&MakeItem());
            player->PickUpObject(*items.back());
        }
        // Lets the jumps finish first, so that no tween is still moving an item when the stack is
        // rearranged.
        StepSeconds(0.6f);
        PickUps* gone = items[size_t(c.removed)];
        // The item has to leave the list before the rearranging, or it would still take up a slot.
        player->PickupList.erase(player->PickupList.begin() + c.removed);
        world->Destroy(gone->gameObject());
        player->ReArrangePickups();
        // Read without a step in between, so ReArrangePickups must place the items at once.
        EXPECT_EQ(TraySlots(), c.after);
        Step();
    }
}

// The counter is still there 0.9 s after the pickup and gone by 1.1 s, so it stays for about a
// second.
TEST_F(PlayerCarryTest, CounterShowsForAWhileAfterEachPickup) {
    EXPECT_FALSE(avatar.counter->activeSelf());
    player->PickUpObject(MakeItem());
    Step();
    EXPECT_TRUE(avatar.counter->activeSelf());
    StepSeconds(0.9f);
    EXPECT_TRUE(avatar.counter->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(avatar.counter->activeSelf());
}

TEST_F(PlayerCarryTest, CollectsFromAStationTenTimesASecondOnlyWithTheFingerLifted) {
    // At 60 frames a second takes are 6 frames apart, so 45 frames hold at most 8 of them and the
    // station cannot run dry.
    ItemGenerator& station = StockedStation(8);
    HoldFinger();
    StandAt(station);
    Step(60);
    EXPECT_TRUE(player->PickupList.empty());
    EXPECT_FALSE(player->currentGenerator);  // set only while standing with the finger lifted

    world->input().SetPointer(false, {100.0f, 100.0f});
    std::vector<long long> takenAt;
    for (int frame = 0; frame < 45; ++frame) {
        // A take shows as a longer list after the step; its frame number is kept to measure the
        // gaps.
        size_t before = player->PickupList.size();
        Step();
        if (player->PickupList.size() > before) takenAt.push_back(world->time().frameCount);
    }
    ASSERT_GE(takenAt.size(), 6u);
    for (size_t i = 1; i < takenAt.size(); ++i)
        EXPECT_EQ(takenAt[i] - takenAt[i - 1], kFramesPerSecond / 10);
    // The first take comes within one collecting interval of lifting the finger.
    EXPECT_LE(takenAt[0] - (world->time().frameCount - 45), 1 + kFramesPerSecond / 10);
}

TEST_F(PlayerCarryTest, CollectingStopsAgainOnceTheFingerIsDown) {
    ItemGenerator& station = StockedStation(8);
    // The tap leaves the finger lifted, which collecting needs.
    Tap();
    StandAt(station);
    Step(12);
    const size_t carried = player->PickupList.size();
    EXPECT_GE(carried, 1u);
    // Steering again: the current station stays set, but nothing more is taken.
    HoldFinger();
    Step(60);
    EXPECT_EQ(player->PickupList.size(), carried);
}

// Ten takes need about a second, so 3 s are plenty to fill the tray and leave at least 2 of the 12
// items behind. Money would not use a slot on the tray, yet a full tray still blocks it, so the
// money station keeps its 3 items and the coins stay at 30.
TEST_F(PlayerCarryTest, FullTrayTakesNothingMoreNotEvenMoney) {
    ItemGenerator& food = StockedStation(12);
    Tap();
    StandAt(food);
    StepSeconds(3.0f);
    EXPECT_EQ(player->PickupList.size(), 10u);
    EXPECT_TRUE(player->PlayerIsFull());
    EXPECT_GE(food.geneartedPickups.size(), 2u);

    ItemGenerator& money = StockedStation(3, PickupGameTyps::money, {-6, 0, 0});
    StandAt(money);
    StepSeconds(1.0f);
    EXPECT_EQ(money.geneartedPickups.size(), 3u);
    EXPECT_EQ(GamePreferences::GetGameCoins(), 30);  // the fresh game's coins only
}

// In 0.3 s both items are taken and hang under the wallet while they fly. The coins are counted by
// the time they have landed: 4 for each, so 8 more, in the wallet as well as in the analytics
// total.
TEST_F(PlayerCarryTest, MoneyItemsFlyToTheWalletInsteadOfTheTray) {
    ItemGenerator& money = StockedStation(2, PickupGameTyps::money);
    UIController& hud = AddHud();
    (void)hud;
    const int before = GamePreferences::GetGameCoins();
    Tap();
    StandAt(money);
    StepSeconds(0.3f);
    EXPECT_TRUE(player->PickupList.empty());
    EXPECT_EQ(player->walletPosition->childCount(), 2);
    StepSeconds(0.6f);
    EXPECT_EQ(GamePreferences::GetGameCoins(), before + 2 * 4);
    EXPECT_EQ(GamePreferences::GetAnalyticsGameCoins(), 30 + 2 * 4);
    EXPECT_EQ(player->walletPosition->childCount(), 0);
}

TEST_F(PlayerCarryTest, OutdoorZoneDestroysTheTrayAndTheBuildingKeepsIt) {
    GameObject& inside = AddZone("PlayerInside", {10, 0, 0});
    GameObject& outside = AddZone("PlayerOutside", {-10, 0, 0});
    // A Ref turns false once its object is destroyed, so the items can still be asked about after
    // they are gone.
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < 3; ++i) {
        PickUps& item = MakeItem();
        items.emplace_back(item.gameObject());
        player->PickUpObject(item);
    }
    Teleport(*player, inside.transform().position());
    Step(2);
    EXPECT_EQ(player->PickupList.size(), 3u);
    Teleport(*player, outside.transform().position());
    Step(2);
    EXPECT_TRUE(player->PickupList.empty());
    for (const auto& item : items)
        EXPECT_FALSE(item);
    EXPECT_FALSE(avatar.animator->GetBool("WithTray"));
}

TEST_F(PlayerCarryTest, TrashTakesTheStackFromTheTopAndCountsEachVisitOnce) {
    GameObject& trash = AddZone("Trash", {0, 0, 8});
    // Counts the logged events with exactly this name; each match adds 1.
    auto eventsNamed = [this](const std::string& name) {
        int n = 0;
        for (const auto& e : log.DesignEvents())
            n += e.name == name;
        return n;
    };
    std::vector<Ref<GameObject>> items;
    for (int i = 0; i < 3; ++i) {
        PickUps& item = MakeItem();
        items.emplace_back(item.gameObject());
        player->PickUpObject(item);
    }
    Tap();
    Teleport(*player, trash.transform().position());
    // Three frames are enough for one item to leave but not for the second, which shows the order.
    Step(3);
    EXPECT_EQ(player->fillingType, CurrentFillType::trash);
    EXPECT_EQ(items[2]->parent(), &trash);  // the top item goes first
    EXPECT_EQ(player->PickupList.size(), 2u);
    // By now the list is empty, but the last items are still on their way to the can and exist
    // until they land.
    StepSeconds(0.5f);
    EXPECT_EQ(player->PickupList.size(), 0u);
    StepSeconds(0.6f);
    for (const auto& item : items)
        EXPECT_FALSE(item);  // destroyed when they land in the can

    // Three items went in, yet the visit sends one event of each name, so events go by visit and
    // not by item.
    EXPECT_EQ(eventsNamed("W0:Usage:trash:first_used"), 1);
    EXPECT_EQ(eventsNamed("W0:Usage:trash:used"), 1);
    EXPECT_EQ(StoredInt("FirstOpenTrash"), 1);
    // Events with other names pass by the first half of the condition; a first_used event must
    // carry a value.
    for (const auto& e : log.DesignEvents())
        EXPECT_TRUE(e.name != "W0:Usage:trash:first_used" || e.value.has_value());

    // A second visit with two items: one "used" event, never "first_used" again.
    Teleport(*player, {0, 0, 0});
    // Leaving the zone sets the filling type back to none, so coming back counts as a new visit.
    Step(2);
    EXPECT_EQ(player->fillingType, CurrentFillType::none);
    player->PickUpObject(MakeItem());
    player->PickUpObject(MakeItem());
    Teleport(*player, trash.transform().position());
    StepSeconds(1.0f);
    EXPECT_TRUE(player->PickupList.empty());
    EXPECT_EQ(eventsNamed("W0:Usage:trash:first_used"), 1);
    // The total over both visits, one for each.
    EXPECT_EQ(eventsNamed("W0:Usage:trash:used"), 2);
}

// Looks for "trash" anywhere in the name, so it catches the first_used event as well as the used
// one.
TEST_F(PlayerCarryTest, TrashVisitWithAnEmptyTraySendsNothing) {
    GameObject& trash = AddZone("Trash", {0, 0, 8});
    Tap();
    Teleport(*player, trash.transform().position());
    StepSeconds(1.0f);
    for (const auto& e : log.DesignEvents())
        EXPECT_EQ(e.name.find("trash"), std::string::npos) << e.name;
}

}  // namespace
}  // namespace sy
