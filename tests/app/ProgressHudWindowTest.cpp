/*
 * Plays the default level on a virtual X display, takes screenshots and checks in their pixels
 * that the progress widgets are really visible. Each round starts a new game, brings the level or
 * happiness manager into the wanted state, steps the world until the panel has opened and shoots
 * one frame. The widget's place in the picture comes from laying out the same world again at the
 * picture's size, and the pixel there is compared with the widget's own colour. That layout reads
 * the world after the shot, so the world must not be stepped between a shot and its checks.
 */
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/Window.h"
#include "app/XvfbServer.h"
#include "core/PlayerLevelManager.h"
#include "happiness/HappinessManager.h"
#include "happiness/LeaderboardPanelInfo.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "render/PngImage.h"
#include "render/UiLayout.h"

namespace sy {
namespace {

namespace fs = std::filesystem;

// The default level in a real window: the level bar, the happiness numbers, both level-up
// panels and the leaderboard, each photographed where the game opens it.
class ProgressHudWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string binary = test::FindProgram("Xvfb");
        if (binary.empty()) GTEST_SKIP() << "Xvfb is not installed";
        server_ = std::make_unique<test::XvfbServer>(binary);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        home_ = fs::temp_directory_path() / ("snackyard-progress-" + std::to_string(getpid()));
    }
    // A fresh game of the default level; a window's end quits its world, so each shot has one.
    void NewGame() {
        // The old session ends before its folder is deleted and before the next one is made.
        // Manager pointers taken from the old game must be fetched again afterwards.
        session_.reset();
        fs::remove_all(home_);
        CommandLine options;
        options.saveDir = (home_ / "save").string();
        options.fresh = true;
        options.seed = 1;
        session_ = std::make_unique<GameSession>(options);
        ASSERT_EQ(session_->Start(true), 0) << session_->error();
        world().StepFrames(5);
    }
    void TearDown() override {
        session_.reset();
        fs::remove_all(home_);
    }
    World& world() { return session_->world(); }
    // Adding a half rounds to the nearest frame, so a float just below a whole number loses none:
    // 1.1 seconds are 66 frames.
    void StepSeconds(float s) { world().StepFrames(int(s * 60.0f + 0.5f)); }

    // Draws one frame into `name`.png (kept in the test's temporary folder) and returns it.
    PngImage Shoot(const std::string& name) {
        WindowOptions options;
        options.screenshotPath = (fs::path(::testing::TempDir()) / (name + ".png")).string();
        options.frames = 1;
        Window window(options);
        EXPECT_TRUE(window.Open(world()));
        while (window.Frame(world())) {
        }
        // Read while the window still exists; ColorAt needs the same inset, or its layout would be
        // shifted against the picture.
        shotInset_ = window.hudBottomInset();
        std::string error;
        auto image = PngImage::Load(options.screenshotPath, error);
        EXPECT_TRUE(image) << error;
        return image ? *image : PngImage{};
    }
    // The shot's colour low in the middle of a widget's image, clear of its label.
    glm::vec3 ColorAt(const PngImage& shot, World& world, const Image& widget) const {
        // Takes the pixel from the widget's first draw item, half way across and 14 percent of the
        // way from corner 0 towards corner 2.
        UiLayout layout;
        layout.Build(world, Camera::main(), {float(shot.width), float(shot.height)}, shotInset_);
        for (const UiDrawItem& item : layout.items()) {
            if (item.image != &widget) continue;
            glm::vec2 c =
                glm::mix(item.quad.corners[0], item.quad.corners[2], glm::vec2(0.5f, 0.14f));
            // The layout counts y from the bottom, the picture counts rows from the top. In a
            // picture 960 high, y = 100 is row 859.
            int x = int(c.x), y = shot.height - 1 - int(c.y);
            const std::uint8_t* p = &shot.rgb[(size_t(y) * size_t(shot.width) + size_t(x)) * 3];
            return glm::vec3(p[0], p[1], p[2]) / 255.0f;
        }
        ADD_FAILURE() << "the widget is not drawn";
        return glm::vec3(-1.0f);
    }
    // An opaque plain widget shows in its own colour: nothing covers it.
    void ExpectShows(const PngImage& shot, World& world, const Image* image,
                     const char* what) const {
        ASSERT_NE(image, nullptr) << what;
        glm::vec3 seen = ColorAt(shot, world, *image);
        glm::vec3 own(image->color);
        // The distance runs over three channels from 0 to 1. A single channel may be off by about
        // 30 of 255, which leaves room for blending and rounding but not for another widget's
        // colour.
        EXPECT_LT(glm::length(seen - own), 0.12f)
            << what << ": drawn over or missing; seen " << seen.r << " " << seen.g << " " << seen.b
            << " instead of " << own.r << " " << own.g << " " << own.b;
    }

    std::unique_ptr<test::XvfbServer> server_;
    // The strip the last shot's HUD left free at the bottom (the advertisement banner's).
    float shotInset_ = 0.0f;
    fs::path home_;
    std::unique_ptr<GameSession> session_;
#if defined(__SANITIZE_ADDRESS__)
    // Allocations made while this member lives are left out of the leak report. As the last member
    // it is built after the others and destroyed before them, so it spans SetUp, the test body and
    // TearDown.
    __lsan::ScopedDisabler leaksOfTheSystemLibraries_;
#endif
};

// A missing object gives null, which ExpectShows reports under the widget's name instead of
// crashing here.
const Image* ImageOf(GameObject* o) {
    return o ? o->GetComponent<Image>() : nullptr;
}

TEST_F(ProgressHudWindow, ShowsTheLevelBarTheHappinessNumbersThePanelsAndTheLeaderboard) {
    NewGame();
    HappinessManager* happiness = HappinessManager::instance;
    PlayerLevelManager* level = PlayerLevelManager::instance;
    happiness->AddHappiness({12, 140}, false);
    happiness->ToggleHappinessButton(true);
    // Seven orders fill part of the bar and leave the player on level 1, as the label below
    // confirms.
    for (int i = 0; i < 7; ++i)
        level->OrderComplete();
    StepSeconds(0.5f);
    EXPECT_EQ(level->playerLevelText->text, "等级 1");
    EXPECT_EQ(happiness->UI_Satisfacion[0]->text, "12/20");
    PngImage hud = Shoot("progress-hud");
    ExpectShows(hud, world(), level->orderFill.get(), "level bar");
    ExpectShows(hud, world(), happiness->UI_Satisfaction_Filler[0].get(), "satisfaction bar");

    NewGame();
    level = PlayerLevelManager::instance;
    level->LevelUp();
    StepSeconds(0.6f);
    PngImage levelUp = Shoot("progress-level-up");
    ExpectShows(levelUp, world(), ImageOf(level->panel_LevelUp->FindChild("Claim")), "claim");
    ExpectShows(levelUp, world(), ImageOf(level->panel_LevelUp->FindChild("AdButton")), "ad");

    NewGame();
    happiness = HappinessManager::instance;
    // 20 is the whole of the first goal, seen above as "12/20", so this single call opens the
    // level-up panel.
    happiness->AddHappiness({20, 5}, false);
    StepSeconds(1.1f);
    EXPECT_EQ(happiness->UI_Bonus_Score->text, "500");
    PngImage bonus = Shoot("progress-happiness-level-up");
    ExpectShows(bonus, world(), ImageOf(happiness->UI_LevelUP_Panel->FindChild("Claim")),
                "bonus claim");

    NewGame();
    happiness = HappinessManager::instance;
    happiness->AddHappiness({20, 5}, false);
    // The shot ended the previous world, so the bonus panel has to be opened once more before it
    // can be claimed.
    StepSeconds(1.1f);
    happiness->Claim();
    // Together 4.85 seconds, or 291 frames. A change to one of these animation times moves the
    // moment of the shot, so the sum must follow it.
    StepSeconds(0.35f + 1.0f + 1.5f + 2.0f);  // closing, opening, grow, halfway up the climb
    // Stops the test if the climb is not under way, since the picture would then show another
    // state.
    ASSERT_TRUE(happiness->climbing());
    PngImage climb = Shoot("progress-leaderboard");
    ExpectShows(climb, world(), happiness->UI_Happiness_Tab.get(), "happiness tab");
    ExpectShows(climb, world(), ImageOf(&happiness->UI_YourPanel->gameObject()), "your row");

    NewGame();
    happiness = HappinessManager::instance;
    happiness->ShowLeaderboard(false);
    // Changes to the other tab, whose player row is a separate object from the one checked in the
    // climb.
    happiness->ToggleTabs(false);
    StepSeconds(1.1f);
    PngImage population = Shoot("progress-leaderboard-population");
    ExpectShows(population, world(), ImageOf(&happiness->UI_YourPanelPop->gameObject()),
                "population row");
}

}  // namespace
}  // namespace sy
