#include <cstdio>
#include <optional>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/Window.h"

int main(int argc, char** argv) {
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
        return sy::RunWindow(session.world(), window);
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
