#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace sy {

// The store's values in memory: every read is served from here, and every change is remembered
// as pending until the backend has made it durable. Repeated writes of one key within a frame
// are one pending change, a write of the value a key holds already is none, and steady-state
// frames that read or rewrite known keys allocate nothing (keys are looked up as views).
class PrefsCache {
  public:
    bool Has(std::string_view key) const;
    // A key holding another type answers the default and is logged once (until rewritten).
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    // The stored text, valid until the key is written, deleted or cleared.
    std::string_view GetString(std::string_view key, std::string_view defaultValue) const;

    void Set(std::string_view key, PrefsValue value);
    // As Set, but a text written over a text reuses its storage.
    void SetString(std::string_view key, std::string_view value);
    void Erase(std::string_view key);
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

    // The backend took every pending change (it writes a copy of them): nothing is pending
    // until the next change, and deleted keys are forgotten.
    void MarkCommitted() {
        MarkSent();
        MarkDurable();
    }
    int size() const;
    // Grows with every change to what the cache holds: equal counts, equal contents.
    std::uint64_t changes() const { return changes_; }

  private:
    struct Entry {
        PrefsValue value;
        bool deleted = false;  // kept until commit so that the delete reaches the disk
        bool pending = false;
        mutable bool mismatchLogged = false;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    void MarkSent();
    // Deleted keys not deleted again since they were sent are forgotten.
    void MarkDurable();
    // The key's node, deleted entries included; null when the cache has none.
    Map::value_type* Lookup(std::string_view key) const;
    void ForgetRecent() { recent_.fill({}); }
    const Entry* Find(std::string_view key) const;
    // The key's node, made (as a deleted entry) if the key is new.
    Map::value_type& Node(std::string_view key);
    void Touch(Map::value_type& node);
    void MarkPending(Map::value_type& node);
    void Revive(Map::value_type& node);
    template <class T>
    const T* Read(std::string_view key, const char* wanted) const;

    Map entries_;
    // Nodes last looked up, by where the key's text lies: per-frame readers pass the same few
    // keys from the same constants or buffers, and a hit costs a compare instead of a hash.
    // The text is compared in full (a buffer may hold another key by now); emptied whenever
    // nodes are removed.
    struct Recent {
        const char* text = nullptr;
        std::size_t size = 0;
        Map::value_type* node = nullptr;
    };
    mutable std::array<Recent, 16> recent_{};
    std::vector<Map::value_type*> pending_;  // node addresses are stable in an unordered_map
    bool clearAllPending_ = false;
    int tombstones_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace sy
