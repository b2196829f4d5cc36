#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdk/MernixSdk.h"

namespace sy {

// The publisher services SDK as game code calls it: remote variables, design events and
// advertisements. Every call reaches the current world's SDK, created with defaults on first use.
struct Mernix {
    static MernixSdk& Instance();

    // Remote variables: the configured value, or `defaultValue`; answers at once, never fails.
    static bool Get(const std::string& key, bool defaultValue) {
        return Instance().remote().GetBool(key, defaultValue);
    }
    static double Get(const std::string& key, double defaultValue) {
        return Instance().remote().GetDouble(key, defaultValue);
    }
    static std::int64_t Get(const std::string& key, std::int64_t defaultValue) {
        return Instance().remote().GetInt64(key, defaultValue);
    }
    // So that Get(key, 30) means the integer read rather than an ambiguous call.
    static std::int64_t Get(const std::string& key, int defaultValue) {
        return Get(key, std::int64_t(defaultValue));
    }

    static void TrackDesignEvent(const std::string& name) {
        Instance().TrackDesignEvent(name, std::nullopt);
    }
    static void TrackDesignEvent(const std::string& name, float value) {
        Instance().TrackDesignEvent(name, value);
    }

    // Advertisements: calls and events (see ZelvoBridge).
    static ZelvoBridge& Bridge() { return Instance().zelvoBridge(); }
};

}  // namespace sy
