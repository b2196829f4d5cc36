#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>

namespace sy {

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine cl;
    CLI::App app{"Snackyard: serve burgers, collect coins, grow your restaurant.", "snackyard"};
    app.set_version_flag("--version", std::string("snackyard ") + SNACKYARD_VERSION);
    app.add_flag("--headless", cl.headless, "Run without a window");
    app.add_option("--seconds", cl.seconds, "Headless: simulated seconds to run")
        ->check(CLI::PositiveNumber);
    std::uint64_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Random seed (same seed, same run)");
    app.add_flag("--autopilot", cl.autopilot, "A bot plays");
    app.add_option("--level", cl.level, "Level data to load")->check(CLI::ExistingFile);
    app.add_option("--save-dir", cl.saveDir, "Where the preference store lives")
        ->check([](const std::string& dir) {
            return dir.empty() ? std::string("must name a folder (empty given)") : std::string();
        });
    app.add_flag("--fresh", cl.fresh, "Start from an empty store");
    app.add_option("--remote-config", cl.remoteConfig, "Remote tuning overrides (JSON)")
        ->check(CLI::ExistingFile);
    std::map<std::string, AdsMode> adsModes{
        {"ready", AdsMode::Ready}, {"none", AdsMode::None}, {"flaky", AdsMode::Flaky}};
    app.add_option("--ads", cl.ads, "Simulated advertisement availability")
        ->transform(CLI::CheckedTransformer(adsModes, CLI::ignore_case));
    std::string report;
    app.add_option("--report", report, "Print a report at exit")->check(CLI::IsMember({"json"}));
    app.add_option("--screenshot", cl.screenshot, "Window: save a screenshot and quit");
    app.add_option("--frames", cl.frames, "Frames before the screenshot")
        ->check(CLI::NonNegativeNumber);

    ParsedCommandLine out;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.message = app.help();
        return out;
    } catch (const CLI::CallForVersion&) {
        out.message = app.version();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = 2;
        out.message = std::string("snackyard: ") + e.what() + "\nRun with --help for the options.";
        return out;
    }
    if (*seedOpt) cl.seed = seed;
    cl.reportJson = report == "json";
    if (!cl.screenshot.empty() && cl.headless) {
        out.exitCode = 2;
        out.message = "snackyard: --screenshot needs a window; drop --headless";
        return out;
    }
    out.options = cl;
    return out;
}

}  // namespace sy
