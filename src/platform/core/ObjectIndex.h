#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sy {

class GameObject;

// Objects by a key (a tag or a name), each list in the order its objects took the key, so that
// a lookup costs what it finds rather than a walk of the scene.
class ObjectIndex {
  public:
    void Add(std::string_view key, GameObject& object);
    void Remove(std::string_view key, GameObject& object);
    // Every object holding the key, active or not; empty when none does.
    const std::vector<GameObject*>& Get(std::string_view key) const;
    void Clear() { lists_.clear(); }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Emptied lists stay, so that objects that come and go under one key allocate nothing.
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> lists_;
};

// The active objects of an index list, skipped to as the loop goes: no copy is made. Objects
// that take or leave the key during the loop may or may not be seen.
class ActiveObjects {
  public:
    explicit ActiveObjects(const std::vector<GameObject*>& list) : list_(&list) {}

    class Iterator {
      public:
        Iterator(const std::vector<GameObject*>* list, size_t at) : list_(list), at_(at) { Skip(); }
        GameObject* operator*() const { return (*list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        // The list may shrink during the loop: the end is wherever it ends now.
        bool operator!=(const Iterator&) const { return at_ < list_->size(); }

      private:
        void Skip();
        const std::vector<GameObject*>* list_;
        size_t at_;
    };
    Iterator begin() const { return {list_, 0}; }
    Iterator end() const { return {list_, list_->size()}; }

  private:
    const std::vector<GameObject*>* list_;
};

}  // namespace sy
