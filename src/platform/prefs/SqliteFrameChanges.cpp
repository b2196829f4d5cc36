#include "platform/prefs/SqliteFrameChanges.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace sy {

void SqliteFrameChanges::Clear() {
    used_ = 0;
    clearAll_ = false;
    compactAt_ = kFirstCompaction;
}

void SqliteFrameChanges::ClearAllFirst() {
    Clear();
    clearAll_ = true;
}

namespace {
// Room for the game's keys and short texts, so that a reused slot seldom grows.
constexpr size_t kSlotText = 48;
}  // namespace

void SqliteFrameChanges::Add(const std::string& key, const PrefsValue* value) {
    if (value && std::holds_alternative<UnreadableValue>(*value)) return;
    Change& slot = NextSlot();
    slot.key.assign(key);  // keeps the slot's storage when it fits
    slot.kind = Change::Erase;
    if (!value) return;
    if (const int* i = std::get_if<int>(value)) {
        slot.kind = Change::Int;
        slot.intValue = *i;
    } else if (const float* f = std::get_if<float>(value)) {
        slot.kind = Change::Float;
        slot.floatValue = *f;
    } else if (const auto* t = std::get_if<std::string>(value)) {
        slot.kind = Change::Text;
        slot.text.assign(*t);
    }
}

SqliteFrameChanges::Change& SqliteFrameChanges::NextSlot() {
    if (used_ == slots_.size()) {
        slots_.emplace_back();
        slots_.back().key.reserve(kSlotText);
        slots_.back().text.reserve(kSlotText);
    }
    return slots_[used_++];
}

void SqliteFrameChanges::Add(const Change& change) {
    Change& slot = NextSlot();
    slot.key.assign(change.key);
    slot.kind = change.kind;
    slot.intValue = change.intValue;
    slot.floatValue = change.floatValue;
    if (change.kind == Change::Text) slot.text.assign(change.text);
}

void SqliteFrameChanges::Append(const SqliteFrameChanges& later) {
    if (later.clearAll_) ClearAllFirst();
    for (const Change& change : later)
        Add(change);
    if (used_ < compactAt_) return;
    Compact();
    compactAt_ = std::max(kFirstCompaction, 2 * used_);
}

// Within one transaction only the last change of a key counts.
void SqliteFrameChanges::Compact() {
    std::vector<size_t> keep;
    {
        std::unordered_map<std::string_view, size_t> last;
        for (size_t i = 0; i < used_; ++i)
            last[slots_[i].key] = i;
        for (size_t i = 0; i < used_; ++i)
            if (last[slots_[i].key] == i) keep.push_back(i);
    }
    // Kept slots move to the front in order; what they displace was dropped or moved already.
    for (size_t j = 0; j < keep.size(); ++j)
        if (keep[j] != j) std::swap(slots_[j], slots_[keep[j]]);
    used_ = keep.size();
}

}  // namespace sy
