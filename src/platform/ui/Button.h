#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Widget.h"

namespace sy {

class Button : public Component {
  public:
    bool interactable = true;

    void AddListener(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick_.clear(); }
    // What a tap on the button does: nothing when it is not interactable or not shown.
    bool Click() {
        if (!interactable || !isActiveAndEnabled()) return false;
        auto handlers = onClick_;  // a handler may change the list
        for (auto& h : handlers)
            h();
        return true;
    }

  private:
    std::vector<std::function<void()>> onClick_;
};

}  // namespace sy
