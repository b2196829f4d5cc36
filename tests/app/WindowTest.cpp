/*
 * Runs the real window against a private Xvfb display and judges it by its exit codes, its
 * callbacks and the pixels of the PNG it saves. The fixture starts the server before each test
 * body and holds it until the body's windows are gone. A test fills a world, sets a screenshot
 * path and a frame count in WindowOptions, then either hands both to RunWindow or drives a Window
 * frame by frame to feed it input in between. Image checks read the saved file back through
 * PngImage.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/DemoScene.h"
#include "app/Window.h"
#include "app/XvfbServer.h"
#include "customers/PhoneBooth.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "render/PngImage.h"
#include "render/WorldRenderer.h"
#include "support/LevelPlay.h"
#include "ui/UIController.h"

namespace sy {
namespace {

class WindowUnderXvfb : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the bodies can
        // rely on a display. A machine without Xvfb skips these tests instead of failing them.
        std::string binary = test::FindProgram("Xvfb");
        if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<test::XvfbServer>(binary);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    }
    // The process id keeps test processes running side by side from writing the same file. Within
    // one process each caller has to pass a different name.
    std::string ShotPath(const std::string& name) const {
        return (std::filesystem::path(::testing::TempDir()) /
                (name + "-" + std::to_string(getpid()) + ".png"))
            .string();
    }

    // Held by the fixture, not by SetUp, so the display outlives every window that is local to a
    // test body.
    std::unique_ptr<test::XvfbServer> server_;
#if defined(__SANITIZE_ADDRESS__)
    // The display, bus and GL libraries keep a few blocks until the process ends and unload
    // before the leak check could name them; what this thread allocates here is not checked.
    __lsan::ScopedDisabler leaksOfTheSystemLibraries_;
#endif
};

TEST_F(WindowUnderXvfb, SavesAScreenshotOfTheScene) {
    EXPECT_TRUE(WindowAvailable());
    World world;
    BuildDemoScene(world);
    WindowOptions options;
    options.screenshotPath = ShotPath("window-demo");
    options.frames = 5;
    ASSERT_EQ(RunWindow(world, options), 0);
    // Reaching the frame count ends the run through the world's own quit request.
    EXPECT_TRUE(world.quitRequested());

    std::string error;
    auto image = PngImage::Load(options.screenshotPath, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    // A blank or nearly flat picture would have the right size too; the number of colours tells it
    // from a drawn scene.
    EXPECT_GT(image->DistinctColors(), 500);
}

// Queues one left-button event for the next Frame to handle. Any type but motion is filled in as a
// button event, because the two use different members of the SDL_Event union. SDL copies the
// event, so the local may go out of scope.
void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

TEST_F(WindowUnderXvfb, TapsPressButtonsAndDragsShowTheJoystick) {
    World world;
    DemoScene demo = BuildDemoScene(world);
    WindowOptions options;
    options.screenshotPath = ShotPath("window-touch");
    options.frames = 6;
    int steps = 0, overlays = 0;
    // Runs once a step and holds each time step above zero and at most 1/15 second, however slow
    // the machine is.
    options.beforeStep = [&](World&, double dt) {
        ++steps;
        EXPECT_GT(dt, 0.0);
        EXPECT_LE(dt, 1.0 / 15.0);
    };
    options.overlay = [&](World&) { ++overlays; };
    Window window(options);
    ASSERT_TRUE(window.Open(world));
    ASSERT_TRUE(window.Frame(world));
    EXPECT_EQ(window.framebufferSize(), glm::ivec2(540, 960));
    for (char32_t c : {U'等', U'级', U'免', U'费', U'3', U'K'})
        EXPECT_TRUE(window.renderer().fonts().Covers(c)) << unsigned(c);

    // The "免费" button sits at the bottom right; a tap there clicks it.
    Push(SDL_MOUSEBUTTONDOWN, 455, 740);
    // Press and release are both queued before the same Frame, so a tap shorter than a frame must
    // still count as exactly one click.
    Push(SDL_MOUSEBUTTONUP, 455, 740);
    ASSERT_TRUE(window.Frame(world));
    EXPECT_EQ(*demo.freeClicks, 1);
    EXPECT_FALSE(world.input().pointerPressed());

    // A drag on the floor: the knob follows the finger.
    Push(SDL_MOUSEBUTTONDOWN, 120, 450);
    // No release follows, so the pointer is still held when the run ends and the knob is still on
    // screen in the screenshot.
    Push(SDL_MOUSEMOTION, 150, 390);
    while (window.Frame(world)) {
    }
    EXPECT_EQ(window.exitCode(), 0);
    // One frame opened the test, one took the tap and the loop ran the other four, which makes the
    // six set in the options.
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(overlays, 6);
    EXPECT_TRUE(world.input().pointerHeld());
    EXPECT_EQ(*demo.freeClicks, 1);

    std::string error;
    auto image = PngImage::Load(options.screenshotPath, error);
    ASSERT_TRUE(image) << error;
    // Pixels are stored row by row with three bytes each, so x 150, y 390 starts at byte (390 *
    // 540 + 150) * 3 = 632250. That is where the drag ended.
    const std::uint8_t* knob = &image->rgb[(390 * size_t(image->width) + 150) * 3];
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(knob[c], 225) << "channel " << c;
}

// The requests a player meets at the counter and the phone, over the default level, each in
// its own window: the panel shows in the middle of the screen.
TEST_F(WindowUnderXvfb, RequestPopupsShowOverTheRestaurant) {
    struct Case {
        const char* name;
        std::function<void(UIController&, QueManager&)> open;
    };
    const Case cases[] = {
        {"vip", [](UIController& ui, QueManager& line) { ui.ActivateVIPRequest(line, 25); }},
        {"party", [](UIController& ui, QueManager&) { ui.ActivatePartyRequest(5); }},
        {"phone", [](UIController& ui, QueManager&) { ui.ActivatePhoneBoothRequest(25); }},
    };
    for (const Case& c : cases) {
        test::LevelPlay play(test::LoadLevelFile(test::DefaultLevelPath()));
        play.Tap();
        QueManager& line = *play.manager().shopsInGame[0]->queManagersInLevel[0];
        // The request is made before the window opens, so the panel has all 45 frames to appear.
        c.open(*UIController::Instance, line);
        WindowOptions options;
        options.screenshotPath = ShotPath(std::string("popup-") + c.name);
        options.frames = 45;  // the panel has opened
        ASSERT_EQ(RunWindow(*play.world, options), 0) << c.name;
        std::string error;
        auto image = PngImage::Load(options.screenshotPath, error);
        ASSERT_TRUE(image) << error;
        // The panel's dark slate lies over the middle of the screen, between its text and its
        // buttons (the screenshot is half the window's size).
        const std::uint8_t* mid = &image->rgb[(548 * size_t(image->width) + 270) * 3];
        // The limit is on the sum, an average of 90 a channel: (40, 50, 60) adds up to 150 and
        // passes, while white gives 765.
        EXPECT_LT(int(mid[0]) + mid[1] + mid[2], 3 * 90)
            << c.name << " at " << options.screenshotPath;
    }
}

TEST_F(WindowUnderXvfb, AScreenshotNotTakenFailsWithAMessage) {
    struct Case {
        const char* what;
        std::string path;
        int quitAtFrame;  // 0: the game does not quit
    };
    const Case cases[] = {
        {"a folder that does not exist", "/nonexistent-folder/shot.png", 0},
        {"the game quits first", ShotPath("window-early"), 2},
    };
    for (const Case& c : cases) {
        World world;
        BuildDemoScene(world);
        WindowOptions options;
        options.screenshotPath = c.path;
        options.frames = 4;
        int frame = 0;
        options.beforeStep = [&](World& w, double) {
            // The count is raised before the comparison and so starts at 1, which is why 0 never
            // quits. Quitting at 2 comes before the fourth frame, when the run would have ended by
            // itself.
            if (++frame == c.quitAtFrame) w.Quit();
        };
        ::testing::internal::CaptureStderr();
        int code = RunWindow(world, options);
        std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, kExitWindowFailed) << c.what;
        EXPECT_NE(message.find(c.path), std::string::npos) << c.what << ": " << message;
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
    }
}

}  // namespace
}  // namespace sy
