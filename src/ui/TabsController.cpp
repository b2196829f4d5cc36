/*
 * Gives the tab buttons their icons once, after a short delay, matching children to sprites by
 * position.
 */
#include "ui/TabsController.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "ui/TabInfo.h"

namespace sy {

void TabsController::Start() {
    Invoke("AdjustImages", kDressDelay, [this] { AdjustImages(); });
}

void TabsController::AdjustImages() {
    const int n = gameObject().childCount();
    // With too few sprites no tab is changed; surplus ones are ignored.
    if (int(images.size()) < n) {
        Log::Error("tab bar {} has {} tabs but {} icons", gameObject().name(), n, images.size());
        return;
    }
    for (int i = 0; i < n; ++i) {
        auto* tab = gameObject().child(i).GetComponent<TabInfo>();
        if (!tab) continue;
        // With four tabs, tabs 0, 1 and 2 take sprites 1, 2 and 3, and tab 3 takes sprite 0.
        const std::string& sprite = images[size_t(i == n - 1 ? 0 : i + 1)];
        if (Image* normal = tab->image_Nomral.get()) normal->sprite = sprite;
        if (Image* selected = tab->image_Selected.get()) selected->sprite = sprite;
    }
}

}  // namespace sy
