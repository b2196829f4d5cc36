#pragma once

#include <string>

#include "platform/prefs/PrefsCache.h"
#include "platform/prefs/PrefsStore.h"

namespace sy {

// A store that lives in memory only; for tests whose subject is not the store.
class MemoryPrefs : public PrefsStore {
  public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void ForEach(const Visitor& visit) const override { cache_.ForEach(visit); }
    // Nothing to make durable; forgetting the pending list keeps it from growing.
    void CommitFrame() override;

  private:
    PrefsCache cache_;
};

}  // namespace sy
