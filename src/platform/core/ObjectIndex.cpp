/*
 * Maintains the per-key object lists and the skipping of inactive objects when a list is walked.
 */
#include "platform/core/ObjectIndex.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace sy {

void ObjectIndex::Add(std::string_view key, GameObject& object) {
    auto it = lists_.find(key);
    if (it == lists_.end()) it = lists_.emplace(std::string(key), std::vector<GameObject*>{}).first;
    it->second.push_back(&object);
}

void ObjectIndex::Remove(std::string_view key, GameObject& object) {
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    auto& list = it->second;
    // From the back: the objects that come and go are the recent ones.
    auto found = std::find(list.rbegin(), list.rend(), &object);
    // A reverse iterator's base() lies one past its element, hence the step first: for a match at
    // index 1, found.base() is index 2 and next(found).base() is index 1.
    if (found != list.rend()) list.erase(std::next(found).base());
}

const std::vector<GameObject*>& ObjectIndex::Get(std::string_view key) const {
    // Static, so the reference returned for an unknown key stays valid.
    static const std::vector<GameObject*> kNone;
    auto it = lists_.find(key);
    return it == lists_.end() ? kNone : it->second;
}

void ActiveObjects::Iterator::Skip() {
    while (at_ < list_->size() && !(*list_)[at_]->activeInHierarchy())
        ++at_;
}

}  // namespace sy
