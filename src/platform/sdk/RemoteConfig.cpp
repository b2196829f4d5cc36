/*
 * Holds one JSON object of tuning values and answers typed reads from it, falling back to the
 * caller's default. Loading replaces the whole object, and a text that fails to parse leaves it
 * empty, so reads need no separate error state. Each read goes through one lookup that also
 * records the key as asked for, and the final report compares the loaded keys with that record and
 * the declared ones.
 */
#include "platform/sdk/RemoteConfig.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/log/Log.h"

namespace sy {

bool RemoteConfig::LoadFile(const std::filesystem::path& path, bool mustExist) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        if (mustExist)
            Log::Warn("remote config {}: no such file; using the built-in defaults", path.string());
        // An absent optional file counts as success and leaves the values already held untouched.
        return !mustExist;
    }
    std::ifstream in(path);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this test, since the failed copy marks the text stream and not the
    // input; the JSON parse then turns it down.
    if (!in || in.bad()) {
        Log::Warn("remote config {}: cannot be read; using the built-in defaults", path.string());
        return false;
    }
    return LoadText(text.str(), path.string());
}

bool RemoteConfig::LoadText(const std::string& text, const std::string& origin) {
    origin_ = origin;
    // Cleared before parsing, so a failed load cannot leave values of an earlier source under the
    // new origin.
    values_ = nlohmann::json::object();
    nlohmann::json parsed;
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);  // a byte-order mark
    try {
        parsed = nlohmann::json::parse(body);
    } catch (const nlohmann::json::exception& e) {
        // Syntax, and numbers beyond the double range (1e400) too: never a crash at launch.
        Log::Warn("remote config {}: not valid JSON ({}); using the built-in defaults", origin,
                  e.what());
        return false;
    }
    if (!parsed.is_object()) {
        Log::Warn(
            "remote config {}: expected a JSON object of key → value, found {}; using the "
            "built-in defaults",
            origin, parsed.type_name());
        return false;
    }
    values_ = std::move(parsed);
    return true;
}

const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
    // Recorded even when the key is absent or of the wrong type: asking is what counts for the
    // report.
    asked_.insert(key);
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

void RemoteConfig::WarnType(const std::string& key, const nlohmann::json& value,
                            const char* wanted) const {
    // The insert fails for a key already warned about, whichever type was wanted then.
    if (!typeWarned_.insert(key).second) return;
    Log::Warn("remote config {}: \"{}\" should be {} but is {}; using its default", origin_, key,
              wanted, value.dump());
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    WarnType(key, *v, "true or false");
    return defaultValue;
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    // Integers pass too, so 3 reads as 3.0.
    if (v->is_number()) return v->get<double>();
    WarnType(key, *v, "a number");
    return defaultValue;
}

std::int64_t RemoteConfig::GetInt64(const std::string& key, std::int64_t defaultValue) const {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    // Tested first because the library also counts unsigned values as integers. One above
    // INT64_MAX drops through to the warning instead of wrapping negative.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() <= std::uint64_t(INT64_MAX)) return v->get<std::int64_t>();
    } else if (v->is_number_integer()) {
        return v->get<std::int64_t>();
    } else if (v->is_number_float()) {
        // 40.0 is an integer written by a hand that likes decimals; 2^63 no longer fits.
        double d = v->get<double>();
        // The lower bound is included because -2^63 fits. 40.5 differs from its truncation 40 and
        // gets the default.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9.2233720368547758e18 &&
            d < 9.2233720368547758e18)
            return std::int64_t(d);
    }
    WarnType(key, *v, "a whole number within 64 bits");
    return defaultValue;
}

int RemoteConfig::ReportUnaskedKeys() {
    if (unaskedReported_) return 0;
    unaskedReported_ = true;
    int count = 0;
    for (const auto& item : values_.items()) {
        if (asked_.count(item.key()) || known_.count(item.key())) continue;
        ++count;
        Log::Warn("remote config {}: unknown key \"{}\" is ignored", origin_, item.key());
    }
    return count;
}

}  // namespace sy
