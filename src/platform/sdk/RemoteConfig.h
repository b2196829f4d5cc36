#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace sy {

// Remotely configured tuning values, read from a JSON object of key → value ("B_…": a
// boolean, "F_…": a number, "I_…": an integer). Reads answer at once and never fail: a value of
// the wrong type answers the default (one warning per key), and a source that does not parse
// leaves every default in place.
//
// Unknown keys: a key in the source that the game neither declares (SetKnownKeys) nor asks for
// is reported once, by ReportUnaskedKeys(). The SDK calls it at the end of the first frame in
// which any key was asked for, or at quit; a game that declares its keys gets no false warning
// for a key it would have asked for later.
class RemoteConfig {
  public:
    RemoteConfig() = default;
    // A missing file means no overrides; `mustExist` (a file named on the command line) makes
    // that a warning too. Returns false, with a warning, when the file cannot be used.
    bool LoadFile(const std::filesystem::path& path, bool mustExist = false);
    // Same for JSON text; `origin` names the source in messages.
    bool LoadText(const std::string& text, const std::string& origin);

    bool GetBool(const std::string& key, bool defaultValue) const;
    double GetDouble(const std::string& key, double defaultValue) const;
    // Integers, or numbers with no fraction that fit in 64 bits.
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const;

    // Every key the game may ask for.
    void SetKnownKeys(std::set<std::string> keys) { known_ = std::move(keys); }
    bool knowsKeys() const { return !known_.empty(); }
    bool anyAsked() const { return !asked_.empty(); }
    // Logs once the keys of the source that no Get has asked for; answers how many there were.
    int ReportUnaskedKeys();
    int size() const { return int(values_.size()); }

  private:
    const nlohmann::json* Find(const std::string& key) const;
    void WarnType(const std::string& key, const nlohmann::json& value, const char* wanted) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::string origin_;
    mutable std::set<std::string> asked_;
    std::set<std::string> known_;
    mutable std::set<std::string> typeWarned_;
    bool unaskedReported_ = false;
};

}  // namespace sy
