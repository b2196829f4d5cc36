/*
 * Keeps the widgets on a customer's board in step with the order list. BuildLines creates the
 * widgets and stores each in its line's uiOrderItem, and TakeOne later reaches the widget through
 * that reference to lower its count or remove it. LayOutSideBySide then spaces the remaining
 * widgets, passing over children whose destruction is pending because these are still listed in
 * the container.
 */
#include "customers/UIOrderItem.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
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

void UIOrderItem::BuildLines(GameObject& container, CustomerOrderList& order) {
    World& world = container.world();
    for (int i = 0; i < container.childCount(); ++i)
        world.Destroy(container.child(i));
    Template widget = Resources::Load("OrderItem");
    for (auto& line : order) {
        if (!widget) break;
        GameObject& o = world.Instantiate(widget, &container);
        UIOrderItem* item = o.GetComponent<UIOrderItem>();
        if (!item) continue;
        item->SetOrderImage(line->itemType);
        item->UpdateCount(line->requiredNumber);
        line->uiOrderItem = item;
    }
    LayOutSideBySide(container);
}

bool UIOrderItem::TakeOne(CustomerOrderList& order, PickupGameTyps kind, GameObject* container) {
    auto line = std::find_if(order.begin(), order.end(),
                             [kind](const auto& l) { return l->itemType == kind; });
    if (line == order.end()) return false;
    CustomerOrderPerIem& wanted = **line;
    // Only the first matching line is counted down, so a second line of the same kind waits until
    // this one has been filled and erased.
    wanted.requiredNumber -= 1;
    UIOrderItem* widget = wanted.uiOrderItem.get();
    if (widget) widget->UpdateCount(wanted.requiredNumber);
    if (wanted.requiredNumber > 0) return true;
    if (widget) widget->gameObject().world().Destroy(widget->gameObject());
    // Erasing ends the use of both the iterator and wanted, so the widget has to be dealt with
    // before this.
    order.erase(line);
    if (container) LayOutSideBySide(*container);
    return true;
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
    // Offsets are in widget widths: three widgets of width 100 start at -1 and land at -100, 0 and
    // 100, while two land at -50 and 50.
    float left = -0.5f * float(widgets.size() - 1);
    for (size_t i = 0; i < widgets.size(); ++i)
        widgets[i]->anchoredPosition.x = (left + float(i)) * widgets[i]->sizeDelta.x;
}

}  // namespace sy
