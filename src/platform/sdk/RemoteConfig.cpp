#include "platform/sdk/RemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace sy {

bool RemoteConfig::LoadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in) {
        Log::Warn("remote config {}: cannot be read; using the built-in defaults", path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

bool RemoteConfig::LoadText(const std::string& text, const std::string& origin) {
    origin_ = origin;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warn("remote config {}: not a JSON object; using the built-in defaults", origin);
        values_ = nlohmann::json::object();
        return false;
    }
    values_ = std::move(parsed);
    return true;
}

const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void RemoteConfig::WarnType(const std::string& key, const char* wanted) const {
    Log::Warn("remote config {}: \"{}\" is not {}; using its default", origin_, key, wanted);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_boolean()) {
        WarnType(key, "a boolean");
        return defaultValue;
    }
    return v->get<bool>();
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_number()) {
        WarnType(key, "a number");
        return defaultValue;
    }
    return v->get<double>();
}

std::int64_t RemoteConfig::GetInt64(const std::string& key, std::int64_t defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (!v->is_number_integer()) {
        WarnType(key, "an integer");
        return defaultValue;
    }
    return v->get<std::int64_t>();
}

}  // namespace sy
