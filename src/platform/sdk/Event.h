#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sy {

// A list of handlers raised together; handlers added while raising wait for the next raise,
// and one removed while raising is not called after its removal. Raising copies nothing.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler h) {
        (raising_ > 0 ? added_ : handlers_).push_back({nextId_, std::move(h)});
        return nextId_++;
    }
    void Remove(int id) {
        if (raising_ > 0) {
            // Slots stay put while a raise walks them; emptied ones go once it is over.
            for (auto& e : handlers_)
                if (e.first == id) e.first = 0;
            std::erase_if(added_, [id](const auto& e) { return e.first == id; });
            return;
        }
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Clear() {
        if (raising_ > 0) {
            for (auto& e : handlers_)
                e.first = 0;
            added_.clear();
            return;
        }
        handlers_.clear();
    }
    bool empty() const {
        return std::none_of(handlers_.begin(), handlers_.end(),
                            [](const auto& e) { return e.first != 0; }) &&
               added_.empty();
    }
    void Raise(Args... args) const {
        ++raising_;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i].first != 0) handlers_[i].second(args...);
        if (--raising_ == 0) Settle();
    }

  private:
    void Settle() const {
        std::erase_if(handlers_, [](const auto& e) { return e.first == 0; });
        for (auto& e : added_)
            handlers_.push_back(std::move(e));
        added_.clear();
    }

    // Mutable: a handler may add or remove handlers of the event raising it.
    mutable std::vector<std::pair<int, Handler>> handlers_;
    mutable std::vector<std::pair<int, Handler>> added_;
    mutable int raising_ = 0;
    int nextId_ = 1;
};

}  // namespace sy
