#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
    sy::ParsedCommandLine parsed = sy::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    sy::CommandLine options = *parsed.options;
    if (!options.headless) {
        // The window comes with its own build; until then play runs headless with the bot.
        std::fprintf(stderr,
                     "snackyard: no window in this build; running headless with the autopilot\n");
        options.headless = true;
        options.autopilot = true;
    }
    sy::HeadlessRunner runner(options);
    return runner.Run();
}
