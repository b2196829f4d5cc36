/*
 * Starts the game and chooses between playing in a window and running headless. The command line
 * is parsed first; unless headless was asked for, the window module is loaded and PlayInWindow
 * joins the run driver, the session and the window through callbacks. When no window can open, the
 * options are changed to an autopilot run and the headless runner takes over. The result becomes
 * the process exit code.
 */
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/RunDriver.h"
#include "app/WindowModule.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace {

// The order matters: Load comes first because the session is built from driver.options(), sound
// and driver are attached before Start, and Open follows a successful Start. A failing step prints
// its reason and returns its code without opening the window.
int PlayInWindow(const sy::CommandLine& options, const sy::WindowModule& module) {
    sy::RunDriver driver(options);
    std::string error;
    if (int code = driver.Load(&error); code != sy::kExitOk) {
        std::fprintf(stderr, "snackyard: %s\n", error.c_str());
        return code;
    }
    sy::GameSession session(driver.options());
    session.OpenSoundWith(module.openAudio);
    driver.Attach(session, false);
    if (int code = session.Start(false); code != 0) {
        std::fprintf(stderr, "snackyard: %s\n", session.error().c_str());
        return code;
    }
    if (int code = driver.Open(&error); code != sy::kExitOk) {
        std::fprintf(stderr, "snackyard: %s\n", error.c_str());
        return code;
    }
    sy::WindowOptions window;
    window.screenshotPath = options.screenshot;
    window.frames = options.frames;
    // A replay brings its own input, so the player's is turned off.
    window.playerInput = !driver.replaying();
    // The callbacks hold driver and session by reference; both are locals here and outlive the
    // runWindow call.
    window.frameTime = [&driver, &session](double measured) {
        return driver.FrameSeconds(session.world(), measured);
    };
    window.beforeStep = [&driver](sy::World& world, double dt) { driver.BeforeStep(world, dt); };
    window.overlay = module.drawSaveWarning;
    window.afterStep = [&driver, &options](sy::World& world) {
        driver.AfterStep(world);
        // Given in the window, --seconds ends the game after that much play.
        if (options.secondsGiven && world.time().unscaledTime + 1e-9 >= options.seconds)
            world.Quit();
    };
    window.buttonClicked = [&driver](const sy::Button& b) { driver.ButtonClicked(b); };
    window.focusChanged = [&driver](bool focused) { driver.FocusChanged(focused); };
    window.adCardClosed = [&driver] { driver.AdCardClosed(); };
    int code = module.runWindow(session.world(), window);
    return driver.Finish(session.world(), code);
}

// The window module when a window can open here; otherwise null, with the reason in `problem`
// unless it is simply that no display is named.
const sy::WindowModule* OpenableWindow(std::string* problem) {
    if (!sy::DisplayNamed()) return nullptr;
    const sy::WindowModule* module = sy::LoadWindowModule(problem);
    // If the module loads but reports that no window is available, `problem` stays empty and main
    // words it as "no display available".
    return module && module->windowAvailable() ? module : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail, which the store reports and retries, instead of
    // ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    sy::ParsedCommandLine parsed = sy::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        // Exit code 0 means the message is what the user asked for, so it goes to stdout; errors
        // go to stderr.
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    for (const std::string& warning : parsed.warnings)
        std::fprintf(stderr, "snackyard: warning: %s\n", warning.c_str());
    sy::CommandLine options = *parsed.options;
    if (!options.headless) {
        std::string problem;
        if (const sy::WindowModule* module = OpenableWindow(&problem))
            return PlayInWindow(options, *module);
        std::string why =
            problem.empty() ? "no display available" : "the window cannot start: " + problem;
        // A headless run has no picture to save, so this request fails instead of falling back.
        if (!options.screenshot.empty()) {
            std::fprintf(stderr, "snackyard: --screenshot needs a window (%s)\n", why.c_str());
            return sy::kExitWindowFailed;
        }
        std::fprintf(stderr, "snackyard: %s; playing headless with the autopilot\n", why.c_str());
        // Nobody can steer without a window, so the autopilot plays. These changes touch only the
        // local copy of the options.
        options.headless = true;
        options.autopilot = true;
        options.liveStatus = true;
        sy::Log::SetStderrLevel(sy::LogLevel::Warning);
    }
    sy::HeadlessRunner runner(options);
    return runner.Run();
}
