#pragma once

#include "core/PhoneBoothStatus.h"
#include "platform/core/Component.h"

namespace sy {

class PickUps;

// A telephone that rings with take-away orders. Only what the avatar reads and calls so far.
class PhoneBooth : public Component {
  public:
    PhoneBoothStatus phoneBoothStatus = PhoneBoothStatus::isWaitingToActivate;

    // Offers one item; true when the booth took it.
    bool UpdateOrderList(PickUps& pickUp);
};

}  // namespace sy
