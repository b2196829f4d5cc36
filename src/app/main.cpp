#include <csignal>
#include <cstdio>
#include <optional>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/SaveStatus.h"
#include "app/Window.h"

int main(int argc, char** argv) {
    // A file size limit makes a write fail, which the store reports and retries, instead of
    // ending the game on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
    sy::ParsedCommandLine parsed = sy::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    sy::CommandLine options = *parsed.options;
    if (!options.headless && sy::WindowAvailable()) {
        sy::GameSession session(options);
        if (int code = session.Start(false); code != 0) {
            std::fprintf(stderr, "snackyard: %s\n", session.error().c_str());
            return code;
        }
        sy::WindowOptions window;
        window.screenshotPath = options.screenshot;
        window.frames = options.frames;
        std::optional<sy::Autopilot> pilot;
        if (options.autopilot) {
            pilot.emplace(session.world());
            window.beforeStep = [&pilot](sy::World&, double) { pilot->BeforeFrame(); };
        }
        window.overlay = sy::DrawSaveWarning;
        int code = sy::RunWindow(session.world(), window);
        if (std::string unsaved = sy::SaveProblem(session.world()); code == 0 && !unsaved.empty()) {
            std::fprintf(stderr, "snackyard: the progress of this run could not be saved: %s\n",
                         unsaved.c_str());
            return sy::kExitNotSaved;
        }
        return code;
    }
    if (!options.headless) {
        if (!options.screenshot.empty()) {
            std::fprintf(stderr,
                         "snackyard: --screenshot needs a display, and none is available\n");
            return 1;
        }
        std::fprintf(stderr,
                     "snackyard: no display available; playing headless with the autopilot\n");
        options.headless = true;
        options.autopilot = true;
        options.liveStatus = true;
    }
    sy::HeadlessRunner runner(options);
    return runner.Run();
}
