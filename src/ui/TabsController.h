#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace sy {

// On a tab bar whose children are the tab buttons, each with a TabInfo: dresses the tabs with
// their icons shortly after the bar's first frame. The sprite list is rotated by one: sprite 0
// belongs to the last tab and sprite k to tab k - 1, so it must hold a sprite per tab.
class TabsController : public Component {
  public:
    static constexpr double kDressDelay = 0.1;  // seconds after the first frame

    std::vector<std::string> images;  // sprite ids

    void Start() override;
    void AdjustImages();
};

}  // namespace sy
