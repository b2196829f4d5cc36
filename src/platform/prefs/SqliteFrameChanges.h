#pragma once

#include <string>
#include <vector>

#include "platform/prefs/PrefsValue.h"

namespace sy {

// The changes of one or more frames, in order, as the store's writer receives them. Slots and
// their texts are reused, so that a frame whose changes fit the slots of an earlier one
// allocates nothing.
class SqliteFrameChanges {
  public:
    struct Change {
        enum Kind { Int, Float, Text, Erase };
        std::string key;
        Kind kind = Erase;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };

    bool empty() const { return used_ == 0 && !clearAll_; }
    size_t size() const { return used_; }
    // Every stored row is deleted before the changes are applied.
    bool clearAll() const { return clearAll_; }
    const Change* begin() const { return slots_.data(); }
    const Change* end() const { return slots_.data() + used_; }

    void Clear();
    // What came before no longer matters: the store is emptied first.
    void ClearAllFirst();
    // `value` null: the key is deleted. An unreadable value is never written, so not added.
    void Add(const std::string& key, const PrefsValue* value);
    // Appends the changes of later frames; a key changed many times is kept once (its last
    // change), so that a writer held up for long holds one change a key.
    void Append(const SqliteFrameChanges& later);

  private:
    void Compact();
    void Add(const Change& change);
    Change& NextSlot();

    std::vector<Change> slots_;
    size_t used_ = 0;
    size_t compactAt_ = kFirstCompaction;
    bool clearAll_ = false;
    static constexpr size_t kFirstCompaction = 256;
};

}  // namespace sy
