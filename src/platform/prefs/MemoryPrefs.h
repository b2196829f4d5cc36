#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PrefsStore.h"

namespace sy {

// A store that lives in memory only; for tests whose subject is not the store.
class MemoryPrefs : public PrefsStore {
  public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

  private:
    std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace sy
