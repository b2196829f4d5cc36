#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsValue.h"

namespace sy {

// The engine's key-value preference store: integers, floats and strings by text key.
// A read of a missing key, or of a key that holds another type, answers the default (the
// latter is logged once). Keys are taken as views, so that a read builds no key string.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    // The stored text itself, without a copy: valid until the key is written or deleted.
    virtual std::string_view GetStringView(std::string_view key,
                                           std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes this frame's writes durable as one unit (a no-op for memory stores).
    virtual void CommitFrame() {}
    // Forces what is committed onto the disk.
    virtual void Sync() {}
    // True while every change so far has reached the store; otherwise what keeps it from it.
    virtual bool AllSaved() const { return true; }
    virtual std::string SaveProblem() const { return {}; }

    // Every key with its value, in no particular order (a recording keeps the store it began
    // with). A store that cannot list its keys lists none.
    using Visitor = std::function<void(const std::string& key, const PrefsValue& value)>;
    virtual void ForEach(const Visitor& visit) const { (void)visit; }
    // A count that grows with every change to the store's contents, so that a reader may keep
    // what it derived from them while the count stands; none from a store that does not count.
    virtual std::optional<std::uint64_t> changeCount() const { return std::nullopt; }
};

}  // namespace sy
