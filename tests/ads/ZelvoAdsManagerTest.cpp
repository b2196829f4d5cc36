/*
 * Exercises interstitials, rewarded advertisements and the banner against the simulated SDK
 * bridge, in a scene that can hold purchase spots. Launch builds the scene, Remote may then change
 * the timings, and stepping frames lets the bridge answer, since its events come on later frames
 * than the requests. The tests compare several views of one action: the manager's flags and
 * countdown, the bridge's counters, and the stored watch counts and logged events.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/ZelvoAdsManager.h"
#include "core/EventsDateTime.h"
#include "core/GamePreferences.h"
#include "platform/sdk/Mernix.h"
#include "ui/ToastMessage.h"
#include "ui/UpgradeBtns.h"
#include "world/SpotScene.h"

namespace sy {
namespace {

using GP = GamePreferences;
using test::SpotSpec;

const SpotSpec kAdSpot{.type = LockerType::Que, .isAdLocked = true};

class ZelvoAdsManagerTest : public test::SpotScene {
  protected:
    ZelvoAdsManager& ads() { return *ZelvoAdsManager::Instance; }
    ZelvoBridge& sdk() { return Mernix::Bridge(); }
    // Unscaled, because an open advertisement sets the time scale to 0 and game time then stands
    // still.
    double Now() const { return world->time().unscaledTime; }

    // Remote values for this launch; call after Launch, before the first frame.
    void Remote(const std::string& json) { Mernix::Instance().remote().LoadText(json, "test"); }

    // Builds the toast by hand, with a panel to show and a label whose text the failure test
    // reads.
    void AddToast() {
        GameObject& o = world->CreateObject("Toast");
        auto& toast = o.AddComponent<ToastMessage>();
        toast.panel = o.CreateChild("Panel");
        toast.label = toast.panel->AddComponent<Text>();
    }

    UpgradeBtns& Button(const std::string& adName) {
        auto& btn = world->CreateObject("Button " + adName).AddComponent<UpgradeBtns>();
        btn.adBtnName = adName;
        return btn;
    }

    // Steps until `done` holds or `seconds` pass; answers whether it held.
    template <class F>
    bool StepUntil(F done, double seconds) {
        // The condition is tested before each step and once more after the last, so a result from
        // the final frame still counts.
        for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Keeps asking for an interstitial every frame, as the avatar's zones do, until one is
    // requested or `seconds` pass; answers the time of the request, or -1.
    double AskForInterstitialsFor(double seconds) {
        // Counting from the value at entry lets the helper be used again for a second interstitial
        // in the same launch.
        const int before = sdk().interstitialsShown();
        for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
            ads().ShowInterstitialAd("");
            // Checked before the next step, so the returned time is that of the request itself.
            if (sdk().interstitialsShown() > before) return Now();
            Step();
        }
        return -1.0;
    }
};

TEST_F(ZelvoAdsManagerTest, FirstInterstitialWaitsForMoreThanTheFirstTwoMinutes) {
    Launch({});
    Step();
    EXPECT_FLOAT_EQ(ads().AdsTimer, 90.0f - 1.0f / 60.0f);  // the day-0 interval, already running
    StepSeconds(91.0f);
    EXPECT_TRUE(ads().canShowInterstetial);  // the countdown ran out at 90 s...

    // Asking starts near 91 s and may go on to about 151 s, which covers the 120 s mark. The upper
    // bound of 121.2 s allows a short lag but not another whole interval.
    const double shownAt = AskForInterstitialsFor(60.0);  // ...but the first launch was too recent
    EXPECT_GT(shownAt, 120.0);
    EXPECT_LT(shownAt, 121.2);
    EXPECT_TRUE(ads().isShowingInterstetial);
    EXPECT_EQ(GP::GetWatchedIS(), 1);
    std::vector<test::SentEvent> sent = EventsStartingWith("W0:IS:");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "W0:IS:firstwatched");
    EXPECT_EQ(sent[0].value,
              float(EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds)));
}

TEST_F(ZelvoAdsManagerTest, OpenInterstitialFreezesTheGameAndTheCountdown) {
    Launch({});
    // These values remove the wait after the first launch and cut the interval to 1 s, so the 1.5
    // s stepped next are enough for the countdown to run out.
    Remote(R"({"I_FIRST_INTERSTITIAL": 0, "F_INTS_INTERVAL_DONE": 1})");
    StepSeconds(1.5f);
    ASSERT_GT(AskForInterstitialsFor(1.0), 0.0);
    Step();  // the SDK reports it open on the next frame
    ASSERT_EQ(sdk().card().kind, AdKind::Interstitial);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    const float timer = ads().AdsTimer;
    const double gameTime = world->time().time;
    // Frames keep running while the card is open, 120 of them here, and neither the countdown nor
    // the game time may move.
    Step(120);
    EXPECT_FLOAT_EQ(ads().AdsTimer, timer);
    EXPECT_DOUBLE_EQ(world->time().time, gameTime);
    ads().ShowInterstitialAd("");  // pending: never a second one
    EXPECT_EQ(sdk().interstitialsShown(), 1);

    ASSERT_TRUE(StepUntil([&] { return sdk().card().kind == AdKind::None; }, 10.0));
    Step();  // the close event
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads().isShowingInterstetial);
    EXPECT_NEAR(ads().AdsTimer, 1.0f, 0.02f);  // counted again from the close

    // The second one is a repeat.
    ASSERT_GT(AskForInterstitialsFor(2.0), 0.0);
    // The capture still holds the first interstitial's event, so the repeat is the second entry;
    // it carries 0 instead of a time.
    std::vector<test::SentEvent> sent = EventsStartingWith("W0:IS:");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name, "W0:IS:Watched");
    EXPECT_EQ(sent[1].value, 0.0f);
}

TEST_F(ZelvoAdsManagerTest, InterstitialThatCannotShowLeavesTheGameRunning) {
    Launch({}, AdAvailability::None);
    Remote(R"({"I_FIRST_INTERSTITIAL": 0, "F_INTS_INTERVAL_DONE": 2})");
    StepSeconds(2.5f);
    ads().ShowInterstitialAd("");
    EXPECT_TRUE(ads().isShowingInterstetial);
    Step();  // the SDK answers: it cannot show one
    EXPECT_FALSE(ads().isShowingInterstetial);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads().canShowInterstetial);  // a whole interval before the next try
    // Just over the 2 s interval set above, so the countdown has run out again.
    StepSeconds(2.1f);
    ads().ShowInterstitialAd("");
    EXPECT_TRUE(ads().isShowingInterstetial);  // asked again: not stuck on the first one
    // The stored count rises with each request, so two tries that could not show still give 2.
    EXPECT_EQ(GP::GetWatchedIS(), 2);
}

TEST_F(ZelvoAdsManagerTest, NextInterstitialComesAMinuteAfterARewardAtTheEarliest) {
    Launch({kAdSpot});
    Remote(R"({"I_FIRST_INTERSTITIAL": 0})");
    Step();
    ads().ShowRewardedAd(spot(0), "Que");
    double rewardedAt = -1.0;
    sdk().onRewardedVideoAdRewardedEvent.Add([&](const VideoAdReward&) { rewardedAt = Now(); });
    ads().ShowInterstitialAd("");  // a rewarded one is showing: no interstitial
    EXPECT_EQ(sdk().interstitialsShown(), 0);
    ASSERT_TRUE(StepUntil([&] { return rewardedAt > 0.0; }, 20.0));
    // The reward sets the countdown to 60 s; the tolerance of 0.02 s is a little more than one
    // frame of 1/60 s.
    EXPECT_NEAR(ads().AdsTimer, 60.0f, 0.02f);

    const double shownAt = AskForInterstitialsFor(70.0);
    // The tiny allowance below 60 s absorbs rounding in the summed frame times.
    EXPECT_GE(shownAt - rewardedAt, 60.0 - 1e-6);
    EXPECT_LT(shownAt - rewardedAt, 60.1);
}

TEST_F(ZelvoAdsManagerTest, ButtonRewardsSendFirstWatchedOnceAndSpotRewardsSendNothing) {
    struct Case {
        const char* what;
        std::vector<bool> spotFirst;  // per advertisement: for the spot (true) or the button
        std::vector<std::string> events;
    };
    // The second case shows that a spot's advertisement uses up the first watch although it sends
    // no event: the button's advertisement after it is already a repeat.
    const std::vector<Case> cases = {
        {"button, button", {false, false}, {"W0:RV:speedAd:firstwatched", "W0:RV:speedAd:Watched"}},
        {"spot, button", {true, false}, {"W0:RV:speedAd:Watched"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the store and the log, so both are emptied; otherwise watch counts and
        // events of one case would leak into the next.
        store->DeleteAll();
        log.Clear();
        Launch({kAdSpot});
        Step();
        UpgradeBtns& btn = Button("speedAd");
        std::vector<float> secondsAtReward;
        for (bool forSpot : c.spotFirst) {
            if (forSpot) {
                ads().ShowRewardedAd(spot(0), "Que");
            } else {
                btn.ShowAd();
            }
            EXPECT_TRUE(ads().isShowingRV);
            ASSERT_TRUE(StepUntil([&] { return !ads().isShowingRV; }, 20.0));
            secondsAtReward.push_back(
                float(EventsDateTime::instance->GetGameplayTime(DateTimeFormat::Seconds)));
            StepSeconds(0.5f);  // the close and the reward, whichever came second
        }
        EXPECT_EQ(GP::GetWatchedRvs(), int(c.spotFirst.size()));
        // The spot is acquired only in the case that showed an advertisement for it; a button's
        // reward must leave it locked.
        EXPECT_EQ(spot(0).buildingAquired, c.spotFirst[0]);
        std::vector<test::SentEvent> sent = EventsStartingWith("W0:RV:");
        ASSERT_EQ(sent.size(), c.events.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].name, c.events[i]);
            // A first watch carries the gameplay seconds at the reward and a repeat carries 0. The
            // tolerance of 1 s covers the frames between the event and the reading.
            const bool first = c.events[i].ends_with(":firstwatched");
            EXPECT_NEAR(*sent[i].value, first ? secondsAtReward[i] : 0.0f, 1.0f);
        }
        // The button is let go once rewarded, so a later reward cannot reach it again.
        EXPECT_FALSE(ads().lastBtn);
    }
}

TEST_F(ZelvoAdsManagerTest, EitherOrderOfRewardAndCloseGivesExactlyOneReward) {
    std::set<std::string> ordersSeen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        store->DeleteAll();
        // The seed varies whether the reward or the close is reported first, so each launch may
        // take the other path through the manager.
        adSettings.seed = seed;
        Launch({kAdSpot, {.type = LockerType::Que, .isAdLocked = true}});
        Step();
        std::string order;
        // Each event appends one letter, so a lost or doubled event gives a string other than RC
        // or CR.
        sdk().onRewardedVideoAdRewardedEvent.Add([&](const VideoAdReward&) { order += "R"; });
        sdk().onRewardedVideoAdClosedEvent.Add([&] { order += "C"; });
        ads().ShowRewardedAd(spot(0), "Que");
        ads().ShowRewardedAd(spot(1), "Que");  // a second request while one shows is ignored
        StepSeconds(20.0f);
        ordersSeen.insert(order);
        EXPECT_TRUE(order == "RC" || order == "CR") << order;
        EXPECT_TRUE(spot(0).buildingAquired);
        EXPECT_FALSE(spot(1).buildingAquired);
        EXPECT_EQ(GP::GetWatchedRvs(), 1);
        EXPECT_EQ(sdk().rewardedShown(), 1);
        EXPECT_FALSE(ads().isShowingRV);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
    // Both orders must have turned up among the eight seeds, or the loop would have tested only
    // one of them.
    EXPECT_EQ(ordersSeen, (std::set<std::string>{"RC", "CR"}));
}

TEST_F(ZelvoAdsManagerTest, ClosingEarlyGivesNoRewardAndTheTargetWaitsForALaterOne) {
    adSettings.completeByThemselves = false;  // as in the window: the player closes the card
    Launch({kAdSpot});
    Step();
    ads().ShowRewardedAd(spot(0), "Que");
    StepSeconds(5.0f);
    // Closed after 5 s, while the card's countdown is still running, so no reward is due.
    sdk().Close();
    StepSeconds(1.0f);
    EXPECT_FALSE(spot(0).buildingAquired);
    EXPECT_FALSE(ads().isShowingRV);
    EXPECT_EQ(GP::GetWatchedRvs(), 0);
    EXPECT_TRUE(ads().lastLockerItem);  // still pending

    ads().ShowRewardedAd(spot(0), "Que");
    StepSeconds(15.5f);  // the countdown runs out
    sdk().Close();
    StepSeconds(0.5f);
    EXPECT_TRUE(spot(0).buildingAquired);
    EXPECT_EQ(GP::GetWatchedRvs(), 1);
}

TEST_F(ZelvoAdsManagerTest, FailedRewardedAdTellsThePlayerAndTheSpotCanAskAgain) {
    // The SDK claims fill but every show fails.
    adSettings.flakyFillChance = 1.0f;
    adSettings.flakyShowFailChance = 1.0f;
    Launch({kAdSpot}, AdAvailability::Flaky);
    AddToast();
    Step();
    // RemoveRequiredTime adds time only while an advertisement is ready, so without this the spot
    // would never ask and the failures below could not happen.
    ASSERT_TRUE(ads().IsRewardedAdReady());
    int failures = 0;
    sdk().onRewardedVideoAdShowFailedEvent.Add([&](const std::string&) { ++failures; });
    // Plays the avatar's part: one RemoveRequiredTime call a frame, as while standing on the spot.
    auto stand = [&](float seconds) {
        for (int i = 0; i < int(seconds * kFramesPerSecond); ++i) {
            spot(0).RemoveRequiredTime();
            Step();
        }
    };
    // The extra 0.1 s gives about six more frames, enough for the timer to cross its limit and the
    // failure to come back.
    stand(spot(0).timeForAdWatchDefault + 0.1f);
    EXPECT_EQ(failures, 1);
    // The bridge counts advertisements that were really shown, not requests, so a failed one
    // leaves 0.
    EXPECT_EQ(sdk().rewardedShown(), 0);
    EXPECT_FALSE(ads().isShowingRV);
    ASSERT_NE(ToastMessage::Instance, nullptr);
    EXPECT_TRUE(ToastMessage::Instance->showing());
    EXPECT_EQ(ToastMessage::Instance->text(), ZelvoAdsManager::kRewardedFailedText);
    // Standing on, the player gets another go rather than a dead spot.
    stand(spot(0).timeForAdWatchDefault + 0.1f);
    // A second failure needs the first to have emptied the spot's timer, because a timer left
    // above its limit makes RemoveRequiredTime return at once.
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(spot(0).buildingAquired);
    StepSeconds(ZelvoAdsManager::kToastSeconds + 0.1f);
    EXPECT_FALSE(ToastMessage::Instance->showing());
}

TEST_F(ZelvoAdsManagerTest, BannerShowsOnlyWhenEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Launch({});
        Remote(enabled ? R"({"B_BANNER_ENABLE": true})" : R"({"B_BANNER_ENABLE": false})");
        StepSeconds(2.0f);  // the SDK's banner loads after a second
        EXPECT_EQ(sdk().bannerVisible(), enabled);
        // An explicit request must not override the remote switch: a disabled banner stays hidden.
        ads().ShowBannerAd();
        EXPECT_EQ(sdk().bannerVisible(), enabled);
        ads().HideBannerAd();
        EXPECT_FALSE(sdk().bannerVisible());
    }
}

TEST_F(ZelvoAdsManagerTest, SurvivesAReloadWithoutAnsweringTwice) {
    Launch({});
    Step();
    // The address is kept to show that the same manager lives on through the reload.
    ZelvoAdsManager* first = &ads();
    world->RegisterScene("Main", BuildMinimalScene);
    world->LoadScene("Main");
    Step(2);
    EXPECT_EQ(&ads(), first);
    // Looks through the root objects, so a second manager left over beside the surviving one would
    // be noticed.
    int managers = 0;
    for (int i = 0; i < world->rootCount(); ++i)
        if (world->root(i).GetComponent<ZelvoAdsManager>()) ++managers;
    EXPECT_EQ(managers, 1);

    UpgradeBtns& btn = Button("capAd");
    btn.ShowAd();
    // Long enough for the advertisement to finish by itself and for its reward and close to
    // arrive.
    StepSeconds(20.0f);
    EXPECT_EQ(GP::GetWatchedRvs(), 1);  // one handler per event, not one per load
    EXPECT_EQ(EventsStartingWith("W0:RV:capAd:").size(), 1u);
}

}  // namespace
}  // namespace sy
