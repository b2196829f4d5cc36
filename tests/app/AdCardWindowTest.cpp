/*
 * Plays the default level in a real window on a virtual X display and follows one rewarded ad from
 * request to payout. The fixture starts the display, installs the store, clock and ad system,
 * loads the scene and picks an ad-locked spot; Frame then feeds that spot's timer before each
 * window frame. The test waits for the card, checks its countdown and a few screenshot pixels, and
 * finally clicks the close button with synthetic mouse input.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <memory>
#include <string>

#include "ads/ZelvoAdsManager.h"
#include "app/Window.h"
#include "app/XvfbServer.h"
#include "core/GameTestSupport.h"
#include "core/SaveManager.h"
#include "level/LevelBuilder.h"
#include "level/LevelParser.h"
#include "platform/core/World.h"
#include "platform/sdk/Mernix.h"
#include "platform/sdk/MernixSdk.h"
#include "render/PngImage.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

// The default level in a real window, with cards that wait for the close button as in play and
// a short countdown. The avatar "stands" on the street's ad-locked fountain spot.
class AdCardWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string binary = test::FindProgram("Xvfb");
        if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<test::XvfbServer>(binary);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        LevelParseResult parsed =
            ParseLevelFile(std::string(SNACKYARD_SOURCE_DIR) + "/assets/levels/default.json");
        ASSERT_TRUE(parsed.level) << parsed.error;
        level_ = *parsed.level;
        test::UseStore(world, std::make_shared<MemoryPrefs>());
        test::InstallClock(world);
        AdSettings ads;
        ads.completeByThemselves = false;
        ads.rewardedSeconds = 1.0;
        world.AddSystem<MernixSdk>(ads);
        // The lambda reads level_ through this whenever the scene is loaded, so level_ is declared
        // before world and destroyed after it.
        world.RegisterScene("Main", [this](World& w) { BuildLevel(w, level_); });
        world.LoadScene("Main");
        world.StepFrames(3);
        // There is no break, so the last match wins if several spots are active. If none matches,
        // the assertion below fails and the test body does not run.
        for (const Ref<LockerItems>& s : SaveManager::Instance->savedItems)
            if (s && s->isAdLocked && s->gameObject().activeInHierarchy()) spot = s.get();
        ASSERT_NE(spot, nullptr) << "the default level has an ad-locked spot from the start";
    }
    // Frames with the avatar on the spot (the spot's own timer asks for the video).
    bool Frame(Window& window) {
        // The guard ends the requests once the spot is acquired, so frames after the payout leave
        // it alone.
        if (!spot->buildingAquired) spot->RemoveRequiredTime();
        return window.Frame(world);
    }
    const AdCard& Card() { return Mernix::Bridge().card(); }

    // Declared first, so the display outlives the other members. The Window is local to the test
    // and is gone even earlier.
    std::unique_ptr<test::XvfbServer> server_;
    LevelData level_;
    test::LogCapture log;
    World world;
    LockerItems* spot = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer ignores what this thread allocates while this member lives: SetUp and the test
    // body, but not the members constructed above it.
    __lsan::ScopedDisabler leaksOfTheSystemLibraries_;
#endif
};

TEST_F(AdCardWindow, AnAdLockedSpotsVideoShowsTheLabelledCardCountsDownAndPays) {
    WindowOptions options;
    const fs::path shot =
        fs::path(::testing::TempDir()) / ("ad-card-" + std::to_string(getpid()) + ".png");
    options.screenshotPath = shot.string();
    options.frames = 100000;  // shot taken below, not by the count
    Window window(options);
    ASSERT_TRUE(window.Open(world));
    // The request comes out of the running world after a number of frames not fixed here. The cap
    // of 2000 turns a card that never appears into a failed assertion instead of a hang.
    for (int i = 0; i < 2000 && Card().kind == AdKind::None; ++i)
        ASSERT_TRUE(Frame(window));
    ASSERT_EQ(Card().kind, AdKind::Rewarded);
    EXPECT_EQ(Card().placement, "yardCustomization");
    const double first = Card().secondsLeft;
    ASSERT_TRUE(Frame(window));
    ASSERT_TRUE(Frame(window));
    EXPECT_LT(Card().secondsLeft, first);  // counting down
    // This only asks for a shot; the PNG is written by the Frame call that follows, so the file
    // must not be read before it.
    window.ShootNextFrame();
    ASSERT_TRUE(Frame(window));
    ASSERT_EQ(window.exitCode(), 0);

    std::string error;
    auto image = PngImage::Load(shot.string(), error);
    ASSERT_TRUE(image) << error;
    // Turns fractions of the image into a pixel, three bytes each, row by row. In an image 100
    // wide and 200 high, (0.5, 0.5) is row 100, column 50, byte (100 * 100 + 50) * 3 = 30150. Both
    // fractions must stay below 1.
    auto at = [&](float fx, float fy) {
        const std::uint8_t* p = &image->rgb[(size_t(fy * image->height) * size_t(image->width) +
                                             size_t(fx * image->width)) *
                                            3];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // The red "TEST ADVERTISEMENT" band across the top, on the card's dark ground.
    EXPECT_NEAR(at(0.03f, 0.08f).r, 229, 12);
    EXPECT_NEAR(at(0.03f, 0.08f).g, 57, 12);
    EXPECT_LT(at(0.03f, 0.5f).r, 40);
    // Showing the card alone pays nothing: the spot is still locked while the countdown runs.
    EXPECT_FALSE(spot->buildingAquired);

    // Once it has paid its countdown the close button collects.
    for (int i = 0; i < 2000 && !Card().rewardEarned; ++i)
        ASSERT_TRUE(Frame(window));
    ASSERT_TRUE(Card().rewardEarned);
    int w = 0, h = 0;
    // Mouse events carry window coordinates, so the position comes from the window size and not
    // from the screenshot's size.
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    const int x = w / 2, y = int(h * 0.84f);  // the close button
    SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), x, y);
    ASSERT_TRUE(Frame(window));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    ASSERT_TRUE(Frame(window));
    // Press and release go into separate frames. SDL_PushEvent copies the event, so e is reused
    // with its button and position unchanged.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Frame(window));
    EXPECT_EQ(Card().kind, AdKind::None);
    EXPECT_TRUE(spot->buildingAquired);
    EXPECT_FALSE(ZelvoAdsManager::Instance->isShowingRV);
}

}  // namespace
}  // namespace sy
