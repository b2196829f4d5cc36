#pragma once

#include <string>

#include "platform/prefs/PrefsCache.h"
#include "platform/prefs/PrefsStore.h"

namespace sy {

// A store that lives in memory only; for tests whose subject is not the store.
class MemoryPrefs : public PrefsStore {
  public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::string_view GetStringView(std::string_view key,
                                   std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<std::uint64_t> changeCount() const override { return cache_.changes(); }
    void ForEach(const Visitor& visit) const override { cache_.ForEach(visit); }
    // Nothing to make durable; forgetting the pending list keeps it from growing.
    void CommitFrame() override;

  private:
    PrefsCache cache_;
};

}  // namespace sy
