#include "platform/prefs/MemoryPrefs.h"

namespace sy {

bool MemoryPrefs::HasKey(const std::string& key) const {
    return cache_.Has(key);
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

float MemoryPrefs::GetFloat(const std::string& key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    cache_.Set(key, value);
}
void MemoryPrefs::SetFloat(const std::string& key, float value) {
    cache_.Set(key, value);
}
void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    cache_.Set(key, value);
}
void MemoryPrefs::DeleteKey(const std::string& key) {
    cache_.Erase(key);
}
void MemoryPrefs::DeleteAll() {
    cache_.Clear();
}
void MemoryPrefs::CommitFrame() {
    cache_.MarkCommitted();
}

}  // namespace sy
