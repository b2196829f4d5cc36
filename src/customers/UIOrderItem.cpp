#include "customers/UIOrderItem.h"

#include <string>

#include "core/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sy {

void UIOrderItem::SetOrderImage(PickupGameTyps orderType) {
    if (orderImage && GameManager::instance)
        orderImage->sprite = GameManager::instance->ReturnIcon(orderType);
}

void UIOrderItem::UpdateCount(int count) {
    if (itemCount) itemCount->text = std::to_string(count);
}

}  // namespace sy
