#pragma once

#include "core/popupOpener.h"
#include "platform/core/Component.h"

namespace sy {

// Marks a popup zone: which popup it opens on entry and closes on exit.
class PopOpener final : public Component {
  public:
    popupOpener popupType = popupOpener::lemonade;
};

}  // namespace sy
