#pragma once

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
};

}  // namespace sy
