#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace sy {

// The store's values in memory: every read is served from here, and every change is remembered
// as pending until the backend has made it durable. Repeated writes of one key within a frame
// are one pending change, and steady-state frames that rewrite known keys allocate nothing.
class PrefsCache {
  public:
    bool Has(const std::string& key) const;
    // A key holding another type answers the default and is logged once (until rewritten).
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    void Set(const std::string& key, PrefsValue value);
    void Erase(const std::string& key);
    void Clear();
    // A value as it is on disk already: not pending.
    void Load(std::string key, PrefsValue value);

    struct PendingChange {
        const std::string& key;
        const PrefsValue* value;  // null: the key is deleted
    };
    bool HasPending() const { return clearAllPending_ || !pending_.empty(); }
    // Every stored row goes before the pending changes are applied.
    bool clearAllPending() const { return clearAllPending_; }
    template <class F>
    void ForEachPending(F&& f) const {
        for (const auto* node : pending_)
            f(PendingChange{node->first, node->second.deleted ? nullptr : &node->second.value});
    }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [key, entry] : entries_)
            if (!entry.deleted) f(key, entry.value);
    }

    // The backend made every pending change durable.
    void MarkCommitted();
    int size() const;

  private:
    struct Entry {
        PrefsValue value;
        bool deleted = false;  // kept until commit so that the delete reaches the disk
        bool pending = false;
        mutable bool mismatchLogged = false;
    };
    using Map = std::unordered_map<std::string, Entry>;

    const Entry* Find(const std::string& key) const;
    void Touch(Map::value_type& node);
    template <class T>
    T Read(const std::string& key, const T& defaultValue, const char* wanted) const;

    Map entries_;
    std::vector<Map::value_type*> pending_;  // node addresses are stable in an unordered_map
    bool clearAllPending_ = false;
    int tombstones_ = 0;
};

}  // namespace sy
