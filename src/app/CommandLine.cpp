/*
 * Turns argv into a CommandLine, or into an exit code and a text to print. ParseCommandLine builds
 * a Parser, whose constructor ties the options to fields and attaches the checks that CLI11 runs
 * while parsing; Finish then converts the values taken as plain text and tests --screenshot
 * against --headless. A failure in either step gives exit code 2 and no options. Options that
 * merely do nothing together, such as --frames without --screenshot, become warnings and leave the
 * result usable.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

namespace sy {
namespace {

// Help text only: the codes themselves are constants such as kExitBadCommandLine, so a changed
// code has to be changed here too.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  success\n"
    "  1  the window could not run (no display for --screenshot, no OpenGL 3.3, a screenshot\n"
    "     that cannot be written)\n"
    "  2  bad command line\n"
    "  3  bad level data\n"
    "  4  save folder unusable, or in use by another game\n"
    "  5  the game ran but its progress could not be saved\n"
    "  6  a replay diverged from its recording";

// CLI11's own range checks print the limits of a double in full; these say it in words. The
// message follows the option's name.
CLI::Validator Above(double lowest) {
    // CLI11 takes an empty string from the function as a pass and any other text as the error.
    return CLI::Validator(
        [lowest](std::string& text) -> std::string {
            double v = 0.0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be used up, so "5s" is refused. from_chars reads "inf" and "nan"
            // as numbers, which is why finiteness is tested as well.
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
                return fmt::format("must be a number, not \"{}\"", text);
            // The limit itself is refused: with Above(0.0), "0" gives "must be above 0, not 0".
            if (v <= lowest) return fmt::format("must be above {:g}, not {}", lowest, text);
            return {};
        },
        "");
}

CLI::Validator AtLeast(long long lowest) {
    return CLI::Validator(
        [lowest](std::string& text) -> std::string {
            long long v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // Parsing "1.5" stops at the point, short of the end, so it is refused; a number too
            // big for long long is refused through ec.
            if (ec != std::errc() || end != text.data() + text.size())
                return fmt::format("must be a whole number, not \"{}\"", text);
            // The limit itself passes: AtLeast(0) takes "0" and answers "-1" with "must be 0 or
            // more, not -1".
            if (v < lowest) return fmt::format("must be {} or more, not {}", lowest, text);
            return {};
        },
        "");
}

// Every unsigned 64-bit value and nothing else: no sign, no wrap-around of "-1".
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t v = 0;
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // 18446744073709551616, one past the largest value, sets ec, and "12x" leaves end short of the
    // text; both give nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// "" would silently mean the default folder.
CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) {
            return text.empty() ? std::string("must name a folder, not \"\"") : std::string();
        },
        "");
}

// A file that must exist, without CLI11's ":FILE" after the option's type name.
CLI::Validator Existing() {
    return CLI::Validator(CLI::ExistingFile).description("");
}

// The options write into cl and the text fields through references taken in the constructor, so a
// Parser has to stay where it was built until parsing is over.
struct Parser {
    CommandLine cl;
    std::string seedText, adsText, reportText;
    CLI::App app{"Snackyard: serve burgers, collect coins, grow your restaurant.", "snackyard"};
    CLI::Option *seedOpt, *secondsOpt, *framesOpt, *adsOpt, *everyOpt;

    Parser() {
        app.set_version_flag("--version", std::string("snackyard ") + SNACKYARD_VERSION);
        app.footer(kExitCodes);
        app.add_flag("--headless", cl.headless, "Run without a window");
        secondsOpt = app.add_option("--seconds", cl.seconds,
                                    "Simulated seconds to run (default 600 headless; the window "
                                    "runs until closed unless given)")
                         ->check(Above(0.0))
                         ->type_name("N");
        // Taken as text so that ParseSeed, and not CLI11's own number conversion, decides what
        // counts as a seed.
        seedOpt = app.add_option("--seed", seedText,
                                 "Random seed, 0 to 18446744073709551615 (default: from the "
                                 "clock; the report names it; same seed, same run)")
                      ->type_name("N");
        app.add_flag("--autopilot", cl.autopilot, "A bot plays");
        // A path that does not exist is refused here with exit code 2; a file that exists but
        // holds bad level data is only found by GameSession::Start.
        app.add_option("--level", cl.level,
                       "Level data to load (default: the installed default level)")
            ->check(Existing())
            ->type_name("FILE");
        app.add_option("--save-dir", cl.saveDir,
                       "Where the preference store lives (default: $XDG_DATA_HOME/snackyard)")
            ->check(NotEmpty())
            ->type_name("DIR");
        app.add_flag("--fresh", cl.fresh, "Start from an empty store");
        app.add_option("--remote-config", cl.remoteConfig,
                       "Remote tuning overrides, a JSON object (default: "
                       "$XDG_CONFIG_HOME/snackyard/remote-config.json)")
            ->check(Existing())
            ->type_name("FILE");
        adsOpt = app.add_option("--ads", adsText,
                                "Simulated advertisement availability: ready, none or flaky "
                                "(default: ready)")
                     ->check(CLI::IsMember({"ready", "none", "flaky"}, CLI::ignore_case))
                     ->type_name("MODE");
        app.add_option("--report", reportText, "Print a JSON report at exit: --report json")
            ->check(CLI::IsMember({"json"}).description(""))
            ->type_name("json");
        app.add_option("--screenshot", cl.screenshot,
                       "Window: save a screenshot after --frames frames and quit")
            ->type_name("FILE.png");
        framesOpt =
            app.add_option("--frames", cl.frames, "Frames before the screenshot (default: 1)")
                ->check(AtLeast(0))
                ->type_name("N");
        app.add_option("--state-dir", cl.stateDir,
                       "Where events.jsonl and the log go (default: $XDG_STATE_HOME/snackyard)")
            ->type_name("DIR");
        app.add_option("--timeline", cl.timeline,
                       "Write a JSON line of progress every --timeline-every simulated seconds")
            ->type_name("FILE.jsonl");
        everyOpt = app.add_option("--timeline-every", cl.timelineEvery,
                                  "Simulated seconds between timeline lines (default: 10)")
                       ->check(Above(0.0))
                       ->type_name("N");
        auto* record = app.add_option("--record", cl.record,
                                      "Record every frame's input and a state checksum every "
                                      "simulated second")
                           ->type_name("FILE");
        // Giving --record as well is a parse error with exit code 2, not a warning.
        app.add_option("--replay", cl.replay,
                       "Replay a recording; exits 6 at the first second that differs")
            ->check(Existing())
            ->excludes(record)
            ->type_name("FILE");
        app.add_flag("--dev", cl.dev, "The development keys (W, B, H, R, F, P, A, Space) work");
    }

    // Runs after app.parse, which fills the text fields and marks the options given. Returns the
    // problem to print, or nullopt once cl is complete.
    std::optional<std::string> Finish() {
        if (*seedOpt) {
            cl.seed = ParseSeed(seedText);
            if (!cl.seed)
                return fmt::format(
                    "--seed must be a whole number from 0 to 18446744073709551615, not \"{}\"",
                    seedText);
        }
        // cl.seconds holds 600 by default, so only this flag tells "--seconds 600" from no option
        // at all.
        cl.secondsGiven = bool(*secondsOpt);
        cl.framesGiven = bool(*framesOpt);
        // The check ignores case, so "NONE" gets this far and must be folded before comparing.
        // Without --ads the text is empty and the mode ends as Ready.
        std::string ads = CLI::detail::to_lower(adsText);
        cl.ads = ads == "none" ? AdsMode::None : ads == "flaky" ? AdsMode::Flaky : AdsMode::Ready;
        cl.reportJson = reportText == "json";
        if (!cl.screenshot.empty() && cl.headless)
            return std::string("--screenshot needs a window; drop --headless");
        return std::nullopt;
    }
};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    Parser p;
    ParsedCommandLine out;
    try {
        // CLI11 reports help and version as exceptions derived from ParseError, so their handlers
        // must come before the general one; otherwise --help would exit with 2 instead of 0.
        p.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out.message = p.app.help();
        return out;
    } catch (const CLI::CallForVersion&) {
        out.message = p.app.version();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitCode = kExitBadCommandLine;
        out.message = std::string("snackyard: ") + e.what() + "\nRun with --help for the options.";
        return out;
    }
    // Reached only when parsing threw nothing, so the texts Finish converts have passed their
    // checks.
    if (std::optional<std::string> problem = p.Finish()) {
        out.exitCode = kExitBadCommandLine;
        out.message = "snackyard: " + *problem;
        return out;
    }
    // Copied out, since the Parser and its cl end with this call.
    out.options = p.cl;
    out.warnings = NoEffectWarnings(p.cl);
    // This warning and the next need the Parser's options: a CommandLine alone cannot show whether
    // the value was given, as 10 seconds and Ready are also the defaults.
    if (*p.everyOpt && p.cl.timeline.empty())
        out.warnings.push_back("--timeline-every has no effect without --timeline");
    if (*p.adsOpt && !p.cl.replay.empty())
        out.warnings.push_back(
            "--ads has no effect with --replay: the recording's setting is used");
    return out;
}

// Works from the CommandLine alone, so a value counts as given through its own flag, a set
// optional or a string that is not empty.
std::vector<std::string> NoEffectWarnings(const CommandLine& o) {
    std::vector<std::string> w;
    if (o.framesGiven && o.screenshot.empty())
        w.push_back("--frames has no effect without --screenshot");
    if (!o.replay.empty()) {
        auto ignored = [&](bool given, const char* flag, const char* why) {
            if (given) w.push_back(fmt::format("{} has no effect with --replay: {}", flag, why));
        };
        ignored(o.autopilot, "--autopilot", "the recorded input plays");
        // The optional is tested, not its value, so "--seed 0" is warned about too.
        ignored(o.seed.has_value(), "--seed", "the recording's seed is used");
        ignored(o.fresh, "--fresh", "the replay starts from the recorded store");
        ignored(o.dev, "--dev", "the recording's setting is used");
        // An empty saveDir can only mean that the option was not given, because NotEmpty refuses
        // "" during parsing.
        ignored(!o.saveDir.empty(), "--save-dir",
                "the replay plays on a store of its own and leaves saves alone");
    }
    return w;
}

}  // namespace sy
