/*
 * Checks how names are loaded from a text file, with the built-in list as fallback, and how they
 * are drawn at random. The loading tests look at both the resulting list and the captured log, so
 * the capture has to be set up before the generator is constructed. The drawing test replays the
 * same seed by hand to pin down which stream is used and how far it moves.
 */
#include "platform/names/NameGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

const std::filesystem::path kShippedList =
    std::filesystem::path(SNACKYARD_SOURCE_DIR) / "assets/names/first_names.txt";

TEST(NameGenerator, TheShippedListHasHundredsOfDistinctNames) {
    test::LogCapture log;
    NameGenerator names(kShippedList);
    EXPECT_TRUE(log.lines().empty()) << log.All();
    const auto& list = names.names();
    EXPECT_GE(list.size(), 200u);
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
    for (const std::string& n : list) {
        EXPECT_FALSE(n.empty());
        EXPECT_EQ(n.find_first_of(" \t#\r"), std::string::npos) << n;
    }
}

TEST(NameGenerator, AMissingOrUselessFileKeepsTheBuiltInNames) {
    test::TempFolder folder;
    test::WriteFile(folder / "comments.txt", "# nothing here\n\n   \n");
    for (const auto& file : {folder / "absent.txt", folder / "comments.txt"}) {
        SCOPED_TRACE(file.string());
        test::LogCapture log;
        NameGenerator names(file);
        EXPECT_EQ(names.names(), NameGenerator::BuiltInNames());
        EXPECT_EQ(log.Count("built-in names"), 1) << log.All();
    }
}

TEST(NameGenerator, LinesAreTrimmedAndBadOnesSkipped) {
    test::TempFolder folder;
    test::WriteFile(folder / "names.txt", "# header\r\n  Ada  \r\nZoë\r\n" + std::string(60, 'x') +
                                              "\nBad\x01Name\nKai\n");
    test::LogCapture log;
    NameGenerator names(folder / "names.txt");
    EXPECT_EQ(names.names(), (std::vector<std::string>{"Ada", "Zoë", "Kai"}));
    // The two are the 60-character line and the one with a control byte; the `#` header is not
    // counted.
    EXPECT_EQ(log.Count("skipped 2 line(s)"), 1) << log.All();
}

TEST(NameGenerator, DrawsComeFromTheWorldsRandomStream) {
    World world;
    auto& names = world.AddSystem<NameGenerator>(kShippedList);
    world.random().Seed(42);
    std::vector<std::string> drawn;
    for (int i = 0; i < 50; ++i)
        drawn.push_back(names.GetRandomFirstName());
    // Replays the draws with one `Range` call per name; the upper bound is left out, so n names
    // give indexes 0 to n - 1.
    RandomStream same(42);
    for (const std::string& n : drawn)
        EXPECT_EQ(n, names.names()[size_t(same.Range(0, int(names.names().size())))]);
    EXPECT_EQ(world.random().NextBits(), same.NextBits()) << "the stream moved on by the draws";

    // Every name can come out.
    std::map<std::string, int> seen;
    RandomStream r(1);
    NameGenerator small;
    // The fixed seed above makes the outcome the same on each run, so a missing name is not bad
    // luck.
    for (int i = 0; i < 4000; ++i)
        ++seen[small.RandomFirstName(r)];
    EXPECT_EQ(seen.size(), NameGenerator::BuiltInNames().size());
}

}  // namespace
}  // namespace sy
