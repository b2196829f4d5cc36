#include "customers/UIOrderItem.h"

#include <string>

#include "core/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace sy {

void UIOrderItem::SetOrderImage(PickupGameTyps orderType) {
    if (orderImage && GameManager::instance)
        orderImage->sprite = GameManager::instance->ReturnIcon(orderType);
}

void UIOrderItem::UpdateCount(int count) {
    if (itemCount) itemCount->text = std::to_string(count);
}

void UIOrderItem::LayOutSideBySide(GameObject& container) {
    std::vector<RectTransform*> widgets;
    for (int i = 0; i < container.childCount(); ++i) {
        GameObject& child = container.child(i);
        if (RectTransform* rect = child.GetComponent<RectTransform>();
            rect && !child.destroyPending())
            widgets.push_back(rect);
    }
    if (widgets.empty()) return;
    float left = -0.5f * float(widgets.size() - 1);
    for (size_t i = 0; i < widgets.size(); ++i)
        widgets[i]->anchoredPosition.x = (left + float(i)) * widgets[i]->sizeDelta.x;
}

}  // namespace sy
