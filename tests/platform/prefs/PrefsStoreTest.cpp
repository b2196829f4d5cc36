// Behaviour every store shares, run against both backends.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/services/ServiceTestSupport.h"

namespace sy {
namespace {

// The test parameter. persists decides two things: which store Make builds, and whether Reopen
// really closes and loads again or just commits and carries on with the same object.
struct Backend {
    const char* name;
    bool persists;
};

class PrefsStoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { store_ = Make(); }
    // The SQLite file name is fixed within folder_, so a second call in the same test opens the
    // file the first one wrote. That is what lets Reopen see earlier data.
    std::unique_ptr<PrefsStore> Make() {
        if (!GetParam().persists) return std::make_unique<MemoryPrefs>();
        std::string error;
        auto store = SqlitePrefs::Open(folder_ / "prefs.sqlite3", {}, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // Commits, closes and opens again: what a store persists survives this.
    PrefsStore& Reopen() {
        store_->CommitFrame();
        if (GetParam().persists) {
            // The old store must go before Make runs. A plain assignment would call Make first and
            // have two stores open on one file. For the persisting backend, references from
            // earlier calls dangle from here on.
            store_.reset();
            store_ = Make();
        }
        return *store_;
    }
    test::LogCapture log_;
    test::TempFolder folder_;
    // Declared after folder_, so it is destroyed first and the store closes while the folder
    // object still exists.
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreTest, TypedValuesRoundTripAndOtherTypesReadAsDefaults) {
    // Writing and checking are separate so that every key is written before any is read, and so
    // that the same check can run again after a reopen.
    struct Case {
        std::string key;
        std::function<void(PrefsStore&)> write;
        std::function<void(PrefsStore&)> check;
    };
    const float denormal = std::numeric_limits<float>::denorm_min();
    const std::string cjk = "等级 免费 ünïcødé";
    // The explicit length keeps the byte after the NUL. Built from the bare literal, the string
    // would end at "a" and the case would test nothing.
    const std::string nul("a\0b", 3);
    // Each check passes a default that differs from the written value, 7 for a stored 0 for
    // example, so a lost key can't pass as a good read. NaN needs isnan because it never equals
    // itself.
    std::vector<Case> cases{
        {"int zero", [](PrefsStore& s) { s.SetInt("int zero", 0); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetInt("int zero", 7), 0); }},
        {"int max", [](PrefsStore& s) { s.SetInt("int max", INT_MAX); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetInt("int max", 0), INT_MAX); }},
        {"int min", [](PrefsStore& s) { s.SetInt("int min", INT_MIN); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetInt("int min", 0), INT_MIN); }},
        {"float tenth", [](PrefsStore& s) { s.SetFloat("float tenth", 0.1f); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetFloat("float tenth", 0), 0.1f); }},
        {"float denormal", [=](PrefsStore& s) { s.SetFloat("float denormal", denormal); },
         [=](PrefsStore& s) { EXPECT_EQ(s.GetFloat("float denormal", 0), denormal); }},
        {"float huge", [](PrefsStore& s) { s.SetFloat("float huge", -3.4e38f); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetFloat("float huge", 0), -3.4e38f); }},
        {"float inf", [](PrefsStore& s) { s.SetFloat("float inf", INFINITY); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetFloat("float inf", 0), INFINITY); }},
        {"float nan", [](PrefsStore& s) { s.SetFloat("float nan", NAN); },
         [](PrefsStore& s) { EXPECT_TRUE(std::isnan(s.GetFloat("float nan", 0))); }},
        {"string empty", [](PrefsStore& s) { s.SetString("string empty", ""); },
         [](PrefsStore& s) {
             // An empty string that was stored must stay distinct from a missing key, so both the
             // presence and the value are checked.
             EXPECT_TRUE(s.HasKey("string empty"));
             EXPECT_EQ(s.GetString("string empty", "x"), "");
         }},
        {"string cjk", [=](PrefsStore& s) { s.SetString("string cjk", cjk); },
         [=](PrefsStore& s) { EXPECT_EQ(s.GetString("string cjk", ""), cjk); }},
        {"string nul", [=](PrefsStore& s) { s.SetString("string nul", nul); },
         [=](PrefsStore& s) { EXPECT_EQ(s.GetString("string nul", ""), nul); }},
        {"key 'with' \"quotes\"; --",
         [](PrefsStore& s) { s.SetInt("key 'with' \"quotes\"; --", 5); },
         [](PrefsStore& s) { EXPECT_EQ(s.GetInt("key 'with' \"quotes\"; --", 0), 5); }},
    };
    for (const Case& c : cases)
        c.write(*store_);
    for (bool reopened : {false, true}) {
        // Reopen runs on the second pass only; the first reads the values back from the store that
        // took the writes.
        PrefsStore& s = reopened ? Reopen() : *store_;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key + (reopened ? " (reopened)" : ""));
            EXPECT_TRUE(s.HasKey(c.key));
            c.check(s);
        }
        // A read of another type gives the caller's default, with no conversion: 0.1f read as an
        // int is -1 here, not 0.
        EXPECT_EQ(s.GetString("int max", "dflt"), "dflt");
        EXPECT_EQ(s.GetInt("float tenth", -1), -1);
        EXPECT_EQ(s.GetFloat("string cjk", 2.5f), 2.5f);
        EXPECT_FALSE(s.HasKey("never written"));
        EXPECT_EQ(s.GetInt("never written", 9), 9);
    }
}

TEST_P(PrefsStoreTest, DeletesReachEveryLaterRead) {
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    store_->SetInt("c", 3);
    store_->CommitFrame();
    store_->DeleteKey("b");
    store_->DeleteKey("never there");
    // The delete isn't committed yet, but reads must already see it.
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_EQ(store_->GetInt("b", -1), -1);
    PrefsStore& s = Reopen();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("a", 0), 1);

    // Writes before a DeleteAll in the same frame go; writes after it stay.
    s.SetInt("d", 4);
    s.DeleteAll();
    s.SetInt("e", 5);
    s.SetInt("b", 6);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("d"));
    PrefsStore& t = Reopen();
    EXPECT_FALSE(t.HasKey("a"));
    // "c" was committed in an earlier frame and not touched since, so its absence shows that
    // DeleteAll also reaches rows already stored.
    EXPECT_FALSE(t.HasKey("c"));
    EXPECT_FALSE(t.HasKey("d"));
    EXPECT_EQ(t.GetInt("e", 0), 5);
    EXPECT_EQ(t.GetInt("b", 0), 6);

    // A key deleted and written again in one frame ends up written, with its new type.
    t.DeleteKey("e");
    t.SetString("e", "back");
    EXPECT_EQ(Reopen().GetString("e", ""), "back");
}

TEST_P(PrefsStoreTest, AWrongTypeReadIsLoggedOncePerWrite) {
    store_->SetInt("coins", 30);
    EXPECT_EQ(store_->GetFloat("coins", 1.5f), 1.5f);
    EXPECT_EQ(store_->GetString("coins", "d"), "d");
    // Two wrong reads, asking for two different types, still make one log entry between them.
    EXPECT_EQ(log_.Count("\"coins\""), 1) << log_.All();
    store_->SetString("coins", "thirty");  // rewritten with another type: a new mistake counts
    EXPECT_EQ(store_->GetInt("coins", 4), 4);
    EXPECT_EQ(store_->GetString("coins", ""), "thirty");
    EXPECT_EQ(log_.Count("\"coins\""), 2) << log_.All();
}

// Keys read every frame come from the same constants and buffers; whatever the store keeps to
// find them again quickly must follow the key text, deletes, forgotten rows and reloads.
TEST_P(PrefsStoreTest, KeysReadAgainAndAgainFollowEveryChange) {
    char buffer[16] = "spot-1";
    // The view points into buffer and copies nothing, so changing buffer[5] changes the key while
    // its address and length stay the same. A lookup remembered by address alone would answer 10
    // for "spot-2".
    const std::string_view key(buffer, 6);
    store_->SetInt("spot-1", 10);
    store_->SetInt("spot-2", 20);
    EXPECT_EQ(store_->GetInt(key, 0), 10);
    buffer[5] = '2';  // the same buffer now names another key
    EXPECT_EQ(store_->GetInt(key, 0), 20);
    buffer[5] = '3';
    EXPECT_FALSE(store_->HasKey(key));
    store_->SetInt(key, 30);
    buffer[5] = '1';
    EXPECT_EQ(store_->GetInt(key, 0), 10);
    // buffer reads "spot-1" again by now, so finding 30 under the literal shows that the store
    // kept its own copy of the key text.
    EXPECT_EQ(store_->GetInt("spot-3", 0), 30);

    constexpr std::string_view coins = "coins";
    store_->SetInt(coins, 5);
    EXPECT_EQ(store_->GetInt(coins, 0), 5);
    store_->SetInt(coins, 6);
    EXPECT_EQ(store_->GetInt(coins, 0), 6);
    store_->DeleteKey(coins);
    EXPECT_FALSE(store_->HasKey(coins));
    // Committed, the deleted row is forgotten; rows made after it must not be mistaken for it.
    store_->CommitFrame();
    // Enough new rows that one may well take the place the deleted row had.
    for (int i = 0; i < 64; ++i)
        store_->SetInt("filler-" + std::to_string(i), i);
    EXPECT_FALSE(store_->HasKey(coins));
    EXPECT_EQ(store_->GetInt(coins, -1), -1);
    store_->SetString(coins, "back");
    EXPECT_EQ(store_->GetStringView(coins, ""), "back");
    store_->CommitFrame();
    EXPECT_EQ(store_->GetStringView(coins, ""), "back");

    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey(coins));
    // key spells "spot-1" here, which held 10 until the DeleteAll.
    EXPECT_EQ(store_->GetInt(key, -1), -1);
    store_->SetInt(coins, 8);
    EXPECT_EQ(store_->GetInt(coins, 0), 8);
    EXPECT_EQ(Reopen().GetInt(coins, 0), 8);
    // store_ is the reopened store for the persisting backend, so this also checks that the
    // deleted key did not come back from the file.
    EXPECT_EQ(store_->GetInt(key, -1), -1);
    store_->SetInt(coins, 9);
    EXPECT_EQ(store_->GetInt(coins, 0), 9);
}

// Readers keep what they derived while the count stands: every change must move it, and only a
// change may, or they would read stale values or never keep anything.
TEST_P(PrefsStoreTest, TheChangeCountMovesWithEveryChangeAndOnlyThen) {
    store_->SetInt("coins", 5);
    store_->SetString("date", "2024-03-01 10:00:00");
    store_->CommitFrame();
    const auto count = [&] { return store_->changeCount().value(); };
    struct Step {
        const char* what;
        std::function<void(PrefsStore&)> act;
        bool changes;
    };
    // Order matters, as the steps share one store. "other type" needs coins at 6, so that 6.0f
    // changes little but the type, "delete" needs the level that "new key" made, and "delete all"
    // needs coins and date still there.
    const Step steps[] = {
        {"same int", [](PrefsStore& s) { s.SetInt("coins", 5); }, false},
        {"same text", [](PrefsStore& s) { s.SetString("date", "2024-03-01 10:00:00"); }, false},
        {"reads", [](PrefsStore& s) { (void)s.GetInt("coins", 0); (void)s.HasKey("x"); }, false},
        {"commit", [](PrefsStore& s) { s.CommitFrame(); }, false},
        {"absent key deleted", [](PrefsStore& s) { s.DeleteKey("never there"); }, false},
        {"new int", [](PrefsStore& s) { s.SetInt("coins", 6); }, true},
        {"new text", [](PrefsStore& s) { s.SetString("date", "2024-03-01 10:00:01"); }, true},
        {"other type", [](PrefsStore& s) { s.SetFloat("coins", 6.0f); }, true},
        {"new key", [](PrefsStore& s) { s.SetInt("level", 1); }, true},
        {"delete", [](PrefsStore& s) { s.DeleteKey("level"); }, true},
        {"delete all", [](PrefsStore& s) { s.DeleteAll(); }, true},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = count();
        step.act(*store_);
        // Only a difference is asked for, not its size or direction, so a store may move the count
        // by more than one for a change.
        EXPECT_EQ(count() != before, step.changes) << step.what;
    }
}

// The last argument names the instances by backend, giving test names that end in /Memory and
// /Sqlite instead of an index. GoogleTest needs these names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest,
                         ::testing::Values(Backend{"Memory", false}, Backend{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sy
