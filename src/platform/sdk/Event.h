#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sy {

// A list of handlers raised together; handlers added while raising wait for the next raise.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler h) {
        handlers_.push_back({nextId_, std::move(h)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [id, h] : copy)
            h(args...);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace sy
