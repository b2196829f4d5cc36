/*
 * Checks the analytics event log, a file with one JSON object per line, by sending events and
 * parsing the file again. Events come in through Mernix and AnalyticsSdk or directly through
 * Append, and are written by the EventsFile system of the current World. The tests that read the
 * file let that World go out of scope first, so the system is finished with it by then.
 */
#include "platform/sdk/EventsFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "platform/clock/Clock.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Mernix.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

using nlohmann::json;

// Parses each line by itself with exceptions turned off, so a bad line is reported as a failed
// check and the rest are still read. It stays in the result as a discarded value, which keeps the
// line count right.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> out;
    std::istringstream in(test::ReadFile(file));
    for (std::string line; std::getline(in, line);) {
        json parsed = json::parse(line, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
        // The wall time stands beside the game clock's; the tests check the game clock.
        EXPECT_TRUE(parsed.is_object() && parsed.contains("wall") && parsed["wall"].is_string())
            << line;
        if (parsed.is_object()) parsed.erase("wall");
        out.push_back(parsed);
    }
    return out;
}

TEST(EventsFile, DesignAndProgressionEventsAreJsonLinesWithTimeNameAndValue) {
    test::TempFolder folder;
    test::LogCapture log;
    std::filesystem::path file = folder / "events.jsonl";
    {
        World world;
        DateTime start = std::chrono::system_clock::from_time_t(1'780'000'000);
        // The simulated clock makes the times predictable: it starts at a fixed second, and the
        // StepSeconds(2.0) below moves later events from t0 to t2.
        world.AddSystem<ClockSystem>(std::make_unique<SimulatedClock>(start));
        world.AddSystem<EventsFile>(file);
        AnalyticsSdk::Instance().Initialize();
        Mernix::TrackDesignEvent("W0:IS:Watched");
        world.StepSeconds(2.0);
        Mernix::TrackDesignEvent("W0:RV:Speed:firstwatched", 0.1f);
        Mernix::TrackDesignEvent("W1:Waiter:0first_hired \"quoted\"", 125.0f);
        AnalyticsSdk::Instance().AddProgressionEvent(ProgressionStatus::Start, "Level1");
        AnalyticsSdk::Instance().AddProgressionEvent(ProgressionStatus::Complete, "Level1", 30);
        AnalyticsSdk::Instance().AddProgressionEvent(ProgressionStatus::Fail, "Level2");
        EXPECT_EQ(Mernix::Instance().designEventCount(), 3);
        EXPECT_EQ(AnalyticsSdk::Instance().progressionEventCount(), 3);
        // One line for the initialization, three design events and three progression events.
        EXPECT_EQ(EventsFile::Current()->linesWritten(), 7);
    }
    std::vector<json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 7u);
    std::string t0 = DateText::Format(std::chrono::system_clock::from_time_t(1'780'000'000));
    std::string t2 = DateText::Format(std::chrono::system_clock::from_time_t(1'780'000'002));
    // Whole objects are compared here, so an unexpected extra field fails too.
    EXPECT_EQ(lines[0], json({{"time", t0}, {"kind", "analytics_initialized"}}));
    EXPECT_EQ(lines[1], json({{"time", t0}, {"kind", "design"}, {"name", "W0:IS:Watched"}}));
    // The float 0.1f widened to double is 0.10000000149011612; equality with 0.1 holds only if the
    // shorter form was written.
    EXPECT_EQ(lines[2], json({{"time", t2},
                              {"kind", "design"},
                              {"name", "W0:RV:Speed:firstwatched"},
                              {"value", 0.1}}));
    EXPECT_EQ(lines[3]["name"], "W1:Waiter:0first_hired \"quoted\"");
    EXPECT_EQ(lines[3]["value"], 125.0);
    EXPECT_EQ(
        lines[4],
        json({{"time", t2}, {"kind", "progression"}, {"status", "start"}, {"name", "Level1"}}));
    EXPECT_EQ(lines[5]["score"], 30);
    EXPECT_EQ(lines[5]["status"], "complete");
    EXPECT_EQ(lines[6]["status"], "fail");
    EXPECT_FALSE(lines[6].contains("score"));
    EXPECT_EQ(log.Count("W0:IS:Watched"), 1) << "each event also reaches the log";
}

TEST(EventsFile, LinesAccumulateAcrossRuns) {
    test::TempFolder folder;
    test::LogCapture log;
    // Each pass opens the same file in a new world. Two lines at the end mean that the second run
    // appended and did not truncate.
    for (int run = 0; run < 2; ++run) {
        World world;
        world.AddSystem<EventsFile>(folder / "events.jsonl");
        Mernix::TrackDesignEvent("W0:TimeStep:Minutes_Total_Money:3", 600.0f);
    }
    EXPECT_EQ(Lines(folder / "events.jsonl").size(), 2u);
}

// Texts and numbers read back as the values they were given, escaped the way a JSON library
// writes them; text that is not UTF-8 comes back with the unreadable bytes replaced.
TEST(EventsFile, FieldsOfAnyTextOrNumberReadBackAsGiven) {
    test::TempFolder folder;
    // The last three are not valid UTF-8: stray bytes, a three-byte character cut after two, and
    // an encoded surrogate.
    const std::string texts[] = {"plain",          "quote \" and back\\slash", "tab\tnew\nline",
                                 "\x01\x1f control", "等级 免费",               "bad \xff\xfe utf8",
                                 "cut \xe7\xad",    "surrogate \xed\xa0\x80"};
    const double numbers[] = {0.1, 125.0, -3.5e-7, 1e300};
    {
        World world;
        auto& events = world.AddSystem<EventsFile>(folder / "events.jsonl");
        for (const std::string& t : texts) {
            EventField f[] = {{"text", t}};
            events.Append("test", f);
        }
        for (double n : numbers) {
            EventField f[] = {{"number", n}, {"count", 42LL}};
            events.Append("test", f);
        }
        EventField odd[] = {{"number", std::numeric_limits<double>::quiet_NaN()}};
        events.Append("test", odd);
    }
    std::vector<json> lines = Lines(folder / "events.jsonl");
    // 8 texts, 4 numbers and the NaN line make 13; the indexes below rely on that order.
    ASSERT_EQ(lines.size(), std::size(texts) + std::size(numbers) + 1);
    for (size_t i = 0; i < std::size(texts); ++i) {
        // The library's own output with replacement is the reference, so broken bytes must be
        // replaced exactly as it does it.
        std::string expected =
            json(texts[i]).dump(-1, ' ', false, json::error_handler_t::replace);
        EXPECT_EQ(lines[i]["text"].dump(), expected) << i;
    }
    for (size_t i = 0; i < std::size(numbers); ++i) {
        const json& line = lines[std::size(texts) + i];
        // 125.0 has to keep its fraction in the file; written as 125 it would parse as an integer.
        EXPECT_TRUE(line["number"].is_number_float()) << line;
        EXPECT_EQ(line["number"].get<double>(), numbers[i]);
        EXPECT_EQ(line["count"], 42);
    }
    // JSON has no NaN, so the field is kept with a null.
    EXPECT_TRUE(lines.back()["number"].is_null());
}

TEST(EventsFile, AFileThatCannotBeOpenedOnlyLogs) {
    test::TempFolder folder;
    test::LogCapture log;
    World world;
    // The parent folder does not exist and the system does not create it, so opening fails.
    auto& events = world.AddSystem<EventsFile>(folder / "missing" / "events.jsonl");
    EXPECT_FALSE(events.open());
    EXPECT_EQ(log.Count("cannot be opened"), 1) << log.All();
    Mernix::TrackDesignEvent("W0:IS:Watched");
    // The event is still counted by Mernix though no line is written.
    EXPECT_EQ(Mernix::Instance().designEventCount(), 1);
    EXPECT_EQ(events.linesWritten(), 0);
}

}  // namespace
}  // namespace sy
