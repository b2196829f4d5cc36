/*
 * Passes the store's calls to one PrefsCache, so defaults, type mismatches and the change count
 * follow the cache's rules, and no value reaches a disk. Writes and deletes gather in the cache as
 * pending until CommitFrame drops that list; the values themselves stay.
 */
#include "platform/prefs/MemoryPrefs.h"

namespace sy {

bool MemoryPrefs::HasKey(std::string_view key) const {
    return cache_.Has(key);
}

int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

float MemoryPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return std::string(cache_.GetString(key, defaultValue));
}

// An absent key answers the caller's own view, whose text must then outlive the result.
std::string_view MemoryPrefs::GetStringView(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

void MemoryPrefs::SetInt(std::string_view key, int value) {
    cache_.Set(key, value);
}
void MemoryPrefs::SetFloat(std::string_view key, float value) {
    cache_.Set(key, value);
}
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
}
void MemoryPrefs::DeleteKey(std::string_view key) {
    cache_.Erase(key);
}
void MemoryPrefs::DeleteAll() {
    cache_.Clear();
}
void MemoryPrefs::CommitFrame() {
    cache_.MarkCommitted();
}

}  // namespace sy
