#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;

// An upgrade page with a chef tab (station and avatar upgrades) and a waiter tab (assistants),
// and its close button. Esc closes the page too.
class UpgradeTabsController : public Component {
  public:
    static constexpr float kCloseTime = 0.5f;     // seconds
    static constexpr float kNormalAlpha = 0.45f;  // the tab button not selected

    // No tab is selected on the first frame: both contents stay as the scene left them.
    bool noTabs = false;
    // What ClosePanel hides.
    Ref<GameObject> main_panel;
    Ref<GameObject> tab_Chef;
    Ref<GameObject> tab_Waiter;
    Ref<Image> button_chef;
    Ref<Image> button_waiter;
    std::string button_Selected;  // sprite ids
    std::string button_Normal;

    void Start() override;
    void Update() override;

    void SelectChefTab(bool IsChef);
    void ClosePanel();

  private:
    void ShowTabButton(Image* button, bool selected) const;
};

}  // namespace sy
