#pragma once

#include "core/CustomerOrderPerIem.h"
#include "core/PickupGameTyps.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Image;
class Text;

// One order line on a customer's board: the kind's icon and the number still wanted.
class UIOrderItem : public Component {
  public:
    Ref<Image> orderImage;
    Ref<Text> itemCount;

    void SetOrderImage(PickupGameTyps orderType);
    void UpdateCount(int count);
    // The line widgets under a board's container, side by side and centred.
    static void LayOutSideBySide(GameObject& container);
    // Replaces the container's widgets with one "OrderItem" per order line (icon and count),
    // each remembered by its line.
    static void BuildLines(GameObject& container, CustomerOrderList& order);
    // Counts one item of `kind` off the first line that wants it: its widget shows the new count,
    // and a filled line goes with its widget. False when no line wants the kind.
    static bool TakeOne(CustomerOrderList& order, PickupGameTyps kind, GameObject* container);
};

}  // namespace sy
