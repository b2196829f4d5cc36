/*
 * Keeps the values in one hash map and the changed nodes in a pending list that points into it.
 * Reads go through Lookup, which tries a small table of recent nodes before hashing. A delete only
 * flags its entry, as a tombstone, until a commit has passed it on; MarkSent must therefore run
 * before MarkDurable, which removes flagged entries that are no longer pending. Whatever removes
 * nodes must also empty the recent table, or its pointers would dangle.
 */
#include "platform/prefs/PrefsCache.h"

#include <bit>
#include <cstdint>

#include "platform/log/Log.h"

namespace sy {

PrefsCache::Map::value_type* PrefsCache::Lookup(std::string_view key) const {
    const auto at = reinterpret_cast<std::uintptr_t>(key.data());
    // The shift brings higher address bits into the slot number: 3-byte keys at 0x1000 and 0x1010
    // get slots 3 and 2, where the low four bits alone would put both in 3.
    Recent& recent = recent_[(at ^ (at >> 4) ^ key.size()) % recent_.size()];
    if (recent.text == key.data() && recent.size == key.size() && recent.node &&
        recent.node->first == key)
        return recent.node;
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // The map hands out const nodes from a const lookup; the node itself is ours to change.
    auto* node = const_cast<Map::value_type*>(&*it);
    recent = {key.data(), key.size(), node};
    return node;
}

const PrefsCache::Entry* PrefsCache::Find(std::string_view key) const {
    const Map::value_type* node = Lookup(key);
    if (!node || node->second.deleted) return nullptr;
    return &node->second;
}

bool PrefsCache::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

template <class T>
const T* PrefsCache::Read(std::string_view key, const char* wanted) const {
    const Entry* e = Find(key);
    if (!e) return nullptr;
    if (const T* v = std::get_if<T>(&e->value)) return v;
    // The flag keeps a read made every frame from flooding the log; Touch resets it with the next
    // change.
    if (!e->mismatchLogged) {
        e->mismatchLogged = true;
        if (const auto* bad = std::get_if<UnreadableValue>(&e->value)) {
            Log::Warn("prefs: \"{}\" cannot be read ({}); answering the default", key, bad->reason);
        } else {
            Log::Warn("prefs: \"{}\" holds {} but was read as {}; answering the default", key,
                      PrefsTypeName(e->value), wanted);
        }
    }
    return nullptr;
}

int PrefsCache::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Read<int>(key, "int");
    return v ? *v : defaultValue;
}

float PrefsCache::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Read<float>(key, "float");
    return v ? *v : defaultValue;
}

std::string_view PrefsCache::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Read<std::string>(key, "string");
    return v ? std::string_view(*v) : defaultValue;
}

// Counts repeated changes but queues the node once: setting a new key to 1, then to 2, then
// erasing it adds 3 to the count and leaves one pending delete.
void PrefsCache::Touch(Map::value_type& node) {
    ++changes_;
    node.second.mismatchLogged = false;
    MarkPending(node);
}

void PrefsCache::MarkPending(Map::value_type& node) {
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

PrefsCache::Map::value_type& PrefsCache::Node(std::string_view key) {
    if (Map::value_type* node = Lookup(key)) return *node;
    // A new key starts as deleted, so that Set does not take the default value in its Entry for
    // one already stored and skip the first write.
    auto it = entries_.emplace(std::string(key), Entry{}).first;
    it->second.deleted = true;
    ++tombstones_;
    return *it;
}

void PrefsCache::Revive(Map::value_type& node) {
    if (!node.second.deleted) return;
    node.second.deleted = false;
    --tombstones_;
}

void PrefsCache::Set(std::string_view key, PrefsValue value) {
    Map::value_type& node = Node(key);
    Entry& e = node.second;
    if (!e.deleted && SameValue(e.value, value)) return;  // the value it holds already
    Revive(node);
    e.value = std::move(value);
    Touch(node);
}

void PrefsCache::SetString(std::string_view key, std::string_view value) {
    Map::value_type& node = Node(key);
    Entry& e = node.second;
    // A tombstone still holds its old text, so a key written again after a delete can reuse that
    // storage too.
    std::string* held = std::get_if<std::string>(&e.value);
    if (!held) {
        Set(key, std::string(value));
        return;
    }
    if (!e.deleted && *held == value) return;
    Revive(node);
    held->assign(value);
    Touch(node);
}

void PrefsCache::Erase(std::string_view key) {
    Map::value_type* node = Lookup(key);
    if (!node || node->second.deleted) return;
    node->second.deleted = true;
    ++tombstones_;
    Touch(*node);
}

void PrefsCache::Clear() {
    ++changes_;
    ForgetRecent();
    entries_.clear();
    pending_.clear();
    tombstones_ = 0;
    // No tombstones are left to carry the deletes, so this flag tells the backend to drop the
    // stored rows before later writes.
    clearAllPending_ = true;
}

void PrefsCache::Load(std::string key, PrefsValue value) {
    ++changes_;
    entries_.insert_or_assign(std::move(key), Entry{std::move(value)});
}

void PrefsCache::MarkSent() {
    for (auto* node : pending_)
        node->second.pending = false;
    pending_.clear();
    clearAllPending_ = false;
}

// Pending nodes are kept, so pending_ holds no pointer to an erased one.
void PrefsCache::MarkDurable() {
    if (tombstones_ == 0) return;
    // A key deleted again since it was sent stays until that delete is durable too.
    const auto forgotten = std::erase_if(
        entries_, [](const auto& node) { return node.second.deleted && !node.second.pending; });
    if (forgotten == 0) return;
    tombstones_ -= int(forgotten);
    ForgetRecent();
}

// Tombstones still sit in the map: 5 entries with 2 of them deleted count as 3.
int PrefsCache::size() const {
    return int(entries_.size()) - tombstones_;
}

}  // namespace sy
