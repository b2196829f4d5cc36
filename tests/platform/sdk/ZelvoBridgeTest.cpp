/*
 * Drives ZelvoBridge, a simulated ad provider, by hand in fixed steps and checks which events it
 * raises, in what order and on which step. A Recorder subscribes to the bridge and stores event
 * names; a test makes a request, runs some simulated seconds, then takes the list and compares it.
 * Show calls only queue their events, so the bridge must be stepped before anything can be seen.
 * Availability mode and seed decide the outcomes, which makes each session repeatable. The last
 * test lets a World do the stepping instead.
 */
#include "platform/sdk/ZelvoBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"

namespace sy {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Every event the bridge raises, in order, with the step it came in.
struct Recorder {
    // The handlers capture this recorder, so the bridge must not be stepped once the recorder is
    // gone. Tests declare the bridge first and the recorder second, which destroys them in the
    // right order.
    explicit Recorder(ZelvoBridge& b) : bridge(b) {
        // Builds a handler without arguments that appends a fixed name. Events that carry data get
        // their own lambdas below.
        auto note = [this](std::string what) { return [this, what] { events.push_back(what); }; };
        b.onInterstitialAdOpenedEvent.Add(note("is_opened"));
        b.onInterstitialAdClosedEvent.Add(note("is_closed"));
        b.onInterstitialAdShowFailedEvent.Add(
            [this](const std::string&) { events.push_back("is_failed"); });
        b.onRewardedVideoAdStartedEvent.Add(note("rv_started"));
        b.onRewardedVideoAdClosedEvent.Add(note("rv_closed"));
        b.onRewardedVideoAdRewardedEvent.Add([this](const VideoAdReward& r) {
            events.push_back("rv_rewarded");
            rewardedPlacement = r.placement;
        });
        b.onRewardedVideoAdShowFailedEvent.Add(
            [this](const std::string&) { events.push_back("rv_failed"); });
        b.onBannerAdLoadedEvent.Add(
            [this](const std::string& p) { events.push_back("banner_loaded:" + p); });
    }
    // Adding 0.5 before the cast rounds to the nearest whole step, so a quotient just under 60
    // still gives 60 steps for one second. Run(0.1) makes 6 steps.
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i)
            bridge.Step(kFrame);
    }
    // Leaves the list empty, so each call returns only what came since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    ZelvoBridge& bridge;
    std::vector<std::string> events;
    std::string rewardedPlacement;
};

AdSettings Settings(AdAvailability availability, std::uint64_t seed = 1) {
    AdSettings s;
    s.availability = availability;
    s.seed = seed;
    s.bannerLoadSeconds = 1000.0;  // out of the way unless a test wants it
    return s;
}

// Compares the complete list, order included. It does not step the bridge or wait for anything.
bool Eventually(const std::vector<std::string>& got, std::initializer_list<const char*> want) {
    return got == std::vector<std::string>(want.begin(), want.end());
}

TEST(ZelvoBridge, EventsComeWithTheNextStepNeverInsideTheCall) {
    ZelvoBridge bridge(Settings(AdAvailability::Ready));
    Recorder rec(bridge);
    bridge.ShowInterstitial("");
    EXPECT_TRUE(rec.events.empty());
    // The card is taken during the call itself, while its opened event waits for the step.
    EXPECT_EQ(bridge.card().kind, AdKind::Interstitial);
    bridge.Step(kFrame);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"is_opened"});
    // A handler that asks again is answered on a later step, not re-entered.
    bridge.onInterstitialAdClosedEvent.Add([&] { bridge.ShowRewardedVideoAd("again"); });
    // Stops on the step that raises the close. The limit of 1000 steps, about 16.7 simulated
    // seconds, turns a card that never closes into a failed expectation instead of an endless
    // loop.
    for (int i = 0; i < 1000 && rec.events.empty(); ++i)
        bridge.Step(kFrame);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"is_closed"});
    bridge.Step(kFrame);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"rv_started"});
}

TEST(ZelvoBridge, ReadyInterstitialOpensThenClosesAfterItsTime) {
    ZelvoBridge bridge(Settings(AdAvailability::Ready));
    Recorder rec(bridge);
    bridge.ShowInterstitial("");
    rec.Run(1.0);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"is_opened"});
    // The 60 steps of the run above take exactly one second off the card, within rounding.
    EXPECT_NEAR(bridge.card().secondsLeft, bridge.settings().interstitialSeconds - 1.0, 1e-9);
    rec.Run(bridge.settings().interstitialSeconds - 1.0);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"is_closed"});
    EXPECT_EQ(bridge.card().kind, AdKind::None);
    EXPECT_EQ(bridge.interstitialsShown(), 1);
}

TEST(ZelvoBridge, RewardedVideoPaysOutBeforeOrAfterTheCloseAsTheSeedDraws) {
    // Collects the distinct endings over all seeds; the set must finish with two entries, reward
    // first and close first.
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        ZelvoBridge bridge(Settings(AdAvailability::Ready, seed));
        Recorder rec(bridge);
        EXPECT_TRUE(bridge.IsRewardedVideoAdAvailable());
        bridge.ShowRewardedVideoAd("Bike");
        EXPECT_FALSE(bridge.IsRewardedVideoAdAvailable()) << "one full-screen ad at a time";
        // Stops half a second before the video ends, when only the start may have been raised. The
        // next run of one second crosses the end and leaves room for both closing events.
        rec.Run(bridge.settings().rewardedSeconds - 0.5);
        EXPECT_EQ(rec.Take(), std::vector<std::string>{"rv_started"});
        rec.Run(1.0);
        std::vector<std::string> end = rec.Take();
        EXPECT_TRUE(Eventually(end, {"rv_rewarded", "rv_closed"}) ||
                    Eventually(end, {"rv_closed", "rv_rewarded"}))
            << "seed " << seed;
        EXPECT_EQ(rec.rewardedPlacement, "Bike");
        orders.insert(end);
    }
    EXPECT_EQ(orders.size(), 2u) << "both orders must occur";
}

TEST(ZelvoBridge, NoneModeFailsEveryShowAndLoadsNoBanner) {
    AdSettings s = Settings(AdAvailability::None);
    // Much shorter than the 30 seconds run below, so a missing banner is due to the mode and not
    // to loading time.
    s.bannerLoadSeconds = 1.0;
    ZelvoBridge bridge(s);
    Recorder rec(bridge);
    EXPECT_FALSE(bridge.IsRewardedVideoAdAvailable());
    bridge.ShowRewardedVideoAd("Bike");
    bridge.ShowInterstitial("");
    bridge.ShowBanner();
    rec.Run(30.0);
    // The failures arrive in the order of the calls, and ShowBanner adds no event.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv_failed", "is_failed"}));
    EXPECT_FALSE(bridge.bannerVisible());
    EXPECT_EQ(bridge.rewardsGranted(), 0);
}

TEST(ZelvoBridge, ABusyCardRefusesASecondAd) {
    ZelvoBridge bridge(Settings(AdAvailability::Ready));
    Recorder rec(bridge);
    bridge.ShowInterstitial("");
    // No step has run yet, so these two requests are refused because the first call already holds
    // the card.
    bridge.ShowRewardedVideoAd("Bike");
    bridge.ShowInterstitial("");
    bridge.Step(kFrame);
    // Refusals share the queue with the opened event and come out in call order on a single step.
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"is_opened", "rv_failed", "is_failed"}));
}

// Tries a rewarded video whenever no card is up, over a couple of minutes.
std::vector<std::string> FlakySession(std::uint64_t seed, int* availableSeen,
                                      int* unavailableSeen) {
    ZelvoBridge bridge(Settings(AdAvailability::Flaky, seed));
    Recorder rec(bridge);
    for (int second = 0; second < 150; ++second) {
        // Availability is counted before the request, and the request is made even when the answer
        // is no; such requests are where failures can come from.
        if (bridge.card().kind == AdKind::None) {
            (bridge.IsRewardedVideoAdAvailable() ? *availableSeen : *unavailableSeen) += 1;
            bridge.ShowRewardedVideoAd("Suitcase");
        }
        rec.Run(1.0);
    }
    // A video requested in the last second of the loop needs its full length to finish. Without
    // this run the started and closed counts could differ.
    rec.Run(bridge.settings().rewardedSeconds + 1.0);  // let the last video end
    return rec.Take();
}

TEST(ZelvoBridge, FlakyModeMixesSuccessAndFailureTheSameWayForTheSameSeed) {
    int available = 0, unavailable = 0;
    std::vector<std::string> first = FlakySession(7, &available, &unavailable);
    EXPECT_GT(available, 0);
    EXPECT_GT(unavailable, 0);
    EXPECT_GT(std::count(first.begin(), first.end(), "rv_failed"), 0);
    EXPECT_GT(std::count(first.begin(), first.end(), "rv_rewarded"), 0);
    // Every started video ends with its reward and its close; every other request failed.
    EXPECT_EQ(std::count(first.begin(), first.end(), "rv_started"),
              std::count(first.begin(), first.end(), "rv_closed"));
    // Holds because this session never calls Close() itself, so no video is cut short before its
    // reward.
    EXPECT_EQ(std::count(first.begin(), first.end(), "rv_started"),
              std::count(first.begin(), first.end(), "rv_rewarded"));
    int a2 = 0, u2 = 0;
    // The full event lists are compared, so any change in the order or number of random draws
    // would show. The counters a2 and u2 only fill the parameters.
    EXPECT_EQ(FlakySession(7, &a2, &u2), first);
    EXPECT_NE(FlakySession(8, &a2, &u2), first);
}

TEST(ZelvoBridge, InTheWindowTheCardWaitsForThePlayerAndAnEarlyCloseGivesNoReward) {
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        AdSettings s = Settings(AdAvailability::Ready, seed);
        // With this off, a card stays up after its time has run out until Close() is called.
        s.completeByThemselves = false;
        ZelvoBridge bridge(s);
        Recorder rec(bridge);

        bridge.ShowRewardedVideoAd("Speed");
        rec.Run(3.0);
        // Closing before the reward is earned leaves just the start and the close in the list.
        bridge.Close();  // early
        rec.Run(0.1);
        EXPECT_EQ(rec.Take(), (std::vector<std::string>{"rv_started", "rv_closed"}));

        bridge.ShowRewardedVideoAd("Speed");
        // Five seconds past the end, the time left stays at 0 instead of going negative and the
        // reward is marked as earned, yet the card is still up.
        rec.Run(s.rewardedSeconds + 5.0);
        EXPECT_EQ(bridge.card().kind, AdKind::Rewarded) << "stays up until closed";
        EXPECT_TRUE(bridge.card().rewardEarned);
        EXPECT_EQ(bridge.card().secondsLeft, 0.0);
        bridge.Close();
        // Six steps, enough for both the reward and the close to come out in whichever order the
        // seed gives.
        rec.Run(0.1);
        std::vector<std::string> got = rec.Take();
        EXPECT_TRUE(Eventually(got, {"rv_started", "rv_rewarded", "rv_closed"}) ||
                    Eventually(got, {"rv_started", "rv_closed", "rv_rewarded"}));
        orders.insert(got);
        // Only the second video counts; the one closed early added nothing.
        EXPECT_EQ(bridge.rewardsGranted(), 1);
    }
    EXPECT_EQ(orders.size(), 2u);
}

TEST(ZelvoBridge, TheBannerLoadsAndShowsWhereTheGameAsks) {
    AdSettings s = Settings(AdAvailability::Ready);
    s.bannerLoadSeconds = 1.0;
    ZelvoBridge bridge(s);
    Recorder rec(bridge);
    // Shows the banner from inside the loaded handler, using the placement that the event
    // delivers.
    bridge.onBannerAdLoadedEvent.Add([&](const std::string& p) { bridge.ShowBanner(p); });
    // 54 steps fall short of the one-second load; the 12 steps after them bring the total to 1.1
    // seconds and pass it.
    rec.Run(0.9);
    EXPECT_TRUE(rec.events.empty());
    rec.Run(0.2);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"banner_loaded:banner"});
    EXPECT_TRUE(bridge.bannerVisible());
    EXPECT_EQ(bridge.bannerPlacement(), "banner");
    bridge.HideBanner();
    EXPECT_FALSE(bridge.bannerVisible());
}

TEST(ZelvoBridge, CardsRunOnUnscaledTimeWhileTheGameIsFrozen) {
    World world;
    ZelvoBridge& bridge = Mernix::Bridge();
    int opened = 0, closed = 0;
    bridge.onInterstitialAdOpenedEvent.Add([&] {
        ++opened;
        // If the card counted scaled time, it would stop here and the close that restores the
        // scale would never come.
        Time::setTimeScale(0.0f);  // as the game does while an interstitial is open
    });
    bridge.onInterstitialAdClosedEvent.Add([&] {
        ++closed;
        Time::setTimeScale(1.0f);
    });
    bridge.ShowInterstitial("");
    // The world steps the bridge here, so the test makes no Step calls on it.
    world.StepSeconds(bridge.settings().interstitialSeconds + 0.5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace sy
