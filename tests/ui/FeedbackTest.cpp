/*
 * Checks the short-lived messages that follow a pickup or a purchase in the default level. A test
 * builds a LevelPlay from the parsed level and the fixture's store, calls the game object directly
 * instead of walking the avatar to it, then steps the world until the message's time is over. The
 * store outlives a LevelPlay, so a second one built on it behaves like a relaunch.
 */
#include <gtest/gtest.h>

#include "core/GamePreferences.h"
#include "level/LevelParser.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Text.h"
#include "support/LevelPlay.h"
#include "ui/SpotCaption.h"
#include "ui/UnlockBanner.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

class FeedbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto parsed = ParseLevelFile(test::DefaultLevelPath());
        ASSERT_TRUE(parsed.level) << parsed.error;
        level = std::move(*parsed.level);
    }
    LevelData level;
    std::shared_ptr<MemoryPrefs> store = std::make_shared<MemoryPrefs>();
};

TEST_F(FeedbackTest, ACreditedBundleFloatsItsShownAmountOverTheAvatarAndGoes) {
    test::LevelPlay play(level, store);
    GameObject& canvas = *play.player().canvasUIText;
    int before = canvas.childCount();
    play.player().AddMoneyToPlayerFromPile(3);
    ASSERT_EQ(canvas.childCount(), before + 1);
    // The old child count serves as the index of the new float, which holds as long as children
    // are appended at the end.
    const Text* label = canvas.child(before).GetComponentInChildren<Text>(true);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "$60");  // 3 coins at the level's divisor of 20
    play.world->StepSeconds(1.0);
    EXPECT_EQ(canvas.childCount(), before);
}

TEST_F(FeedbackTest, BuyingASpotAnnouncesWhatItUnlocksButARestoreDoesNot) {
    test::LevelPlay play(level, store);
    auto& spot = *play.Find("Spot_burgerSpot").GetComponent<LockerItems>();
    EXPECT_EQ(spot.GetComponent<SpotCaption>()->title, "Burger station");
    EXPECT_EQ(spot.GetComponent<SpotCaption>()->sprite, "burgers");
    // Paying the whole outstanding price in one call completes the purchase.
    spot.RemoveRequired(spot.requiredMoney);
    UnlockBanner& banner = *UnlockBanner::Instance;
    EXPECT_TRUE(banner.showing());
    EXPECT_EQ(banner.title->text, "Unlocked: Burger station");
    EXPECT_EQ(Audio::Instance().requestCount(Sound::Unlock), 1);
    play.world->StepSeconds(UnlockBanner::kShowSeconds + 0.1);
    EXPECT_FALSE(banner.panel->activeSelf());

    // The next launch restores the spot without a word.
    play.world->Step();
    test::LevelPlay again(level, store);
    again.world->StepFrames(3);
    EXPECT_TRUE(again.Find("Spot_burgerSpot").GetComponent<LockerItems>()->buildingAquired);
    // Instance is read afresh here, because the `banner` reference above was taken before the
    // second launch.
    EXPECT_FALSE(UnlockBanner::Instance->showing());
    // Zero rather than one: the sound requested in the first launch is not counted in this one.
    EXPECT_EQ(Audio::Instance().requestCount(Sound::Unlock), 0);
}

}  // namespace
}  // namespace sy
