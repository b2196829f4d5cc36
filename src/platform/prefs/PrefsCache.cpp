#include "platform/prefs/PrefsCache.h"

#include <bit>
#include <cstdint>

#include "platform/log/Log.h"

namespace sy {

const PrefsCache::Entry* PrefsCache::Find(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.deleted) return nullptr;
    return &it->second;
}

bool PrefsCache::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

template <class T>
T PrefsCache::Read(const std::string& key, const T& defaultValue, const char* wanted) const {
    const Entry* e = Find(key);
    if (!e) return defaultValue;
    if (const T* v = std::get_if<T>(&e->value)) return *v;
    if (!e->mismatchLogged) {
        e->mismatchLogged = true;
        if (const auto* bad = std::get_if<UnreadableValue>(&e->value)) {
            Log::Warn("prefs: \"{}\" cannot be read ({}); answering the default", key, bad->reason);
        } else {
            Log::Warn("prefs: \"{}\" holds {} but was read as {}; answering the default", key,
                      PrefsTypeName(e->value), wanted);
        }
    }
    return defaultValue;
}

int PrefsCache::GetInt(const std::string& key, int defaultValue) const {
    return Read<int>(key, defaultValue, "int");
}

float PrefsCache::GetFloat(const std::string& key, float defaultValue) const {
    return Read<float>(key, defaultValue, "float");
}

std::string PrefsCache::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read<std::string>(key, defaultValue, "string");
}

void PrefsCache::Touch(Map::value_type& node) {
    node.second.mismatchLogged = false;
    if (node.second.pending) return;
    node.second.pending = true;
    pending_.push_back(&node);
}

namespace {
// Floats by their bits, so that -0 over 0 (or one NaN over another) is still written.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    return a == b;
}
}  // namespace

void PrefsCache::Set(const std::string& key, PrefsValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        it = entries_.emplace(key, Entry{}).first;
    } else if (!it->second.deleted && SameValue(it->second.value, value)) {
        return;  // the value it holds already: nothing to write
    }
    Entry& e = it->second;
    if (e.deleted) --tombstones_;
    e.deleted = false;
    e.value = std::move(value);
    Touch(*it);
}

void PrefsCache::Erase(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.deleted) return;
    it->second.deleted = true;
    ++tombstones_;
    Touch(*it);
}

void PrefsCache::Clear() {
    entries_.clear();
    pending_.clear();
    tombstones_ = 0;
    clearAllPending_ = true;
}

void PrefsCache::Load(std::string key, PrefsValue value) {
    entries_.insert_or_assign(std::move(key), Entry{std::move(value)});
}

void PrefsCache::MarkCommitted() {
    for (auto* node : pending_)
        node->second.pending = false;
    pending_.clear();
    clearAllPending_ = false;
    if (tombstones_ == 0) return;
    std::erase_if(entries_, [](const auto& node) { return node.second.deleted; });
    tombstones_ = 0;
}

int PrefsCache::size() const {
    return int(entries_.size()) - tombstones_;
}

}  // namespace sy
