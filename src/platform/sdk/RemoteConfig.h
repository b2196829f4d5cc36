#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace sy {

// Remotely configured tuning values, read from a JSON object of key → value. Values of the wrong
// type and unknown keys are ignored (with one warning each); a source that does not parse
// leaves every default in place.
class RemoteConfig {
  public:
    RemoteConfig() = default;
    // Loads from a file; a missing file is not an error (no overrides). Returns false and logs
    // when the file exists but cannot be used.
    bool LoadFile(const std::string& path);
    // Same for JSON text; `origin` names the source in messages.
    bool LoadText(const std::string& text, const std::string& origin);

    bool GetBool(const std::string& key, bool defaultValue) const;
    double GetDouble(const std::string& key, double defaultValue) const;
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const;

  private:
    const nlohmann::json* Find(const std::string& key) const;
    void WarnType(const std::string& key, const char* wanted) const;

    nlohmann::json values_ = nlohmann::json::object();
    std::string origin_;
};

}  // namespace sy
