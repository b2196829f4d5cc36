#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Widget.h"

namespace sy {

class Button : public Component {
  public:
    bool interactable = true;

    void AddListener(std::function<void()> handler) {
        auto next = std::make_shared<Handlers>(onClick_ ? *onClick_ : Handlers{});
        next->push_back(std::move(handler));
        onClick_ = std::move(next);
    }
    void RemoveAllListeners() { onClick_.reset(); }
    // What a tap on the button does: nothing when it is not interactable or not shown.
    bool Click() {
        if (!interactable || !isActiveAndEnabled()) return false;
        // A handler may change the list; the list is replaced, never edited, so the click runs
        // the one it began with, and a tap copies nothing.
        const std::shared_ptr<const Handlers> handlers = onClick_;
        if (handlers)
            for (const auto& h : *handlers)
                h();
        return true;
    }

  private:
    using Handlers = std::vector<std::function<void()>>;
    std::shared_ptr<const Handlers> onClick_;
};

}  // namespace sy
