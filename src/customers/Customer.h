#pragma once

#include "platform/core/Component.h"

namespace sy {

class PickUps;

// One person in a line. Only what the avatar reads and calls so far.
class Customer : public Component {
  public:
    bool isVIP = false;
    // The VIP has been accepted.
    bool VIP_Activated = false;
    // Coins.
    int VIP_Tip = 0;
    bool isBirthdayKid = false;
    // The birthday request has been accepted.
    bool birthday_Activated = false;
    // Coins.
    int birthday_Tip = 0;

    // Offers one item; true when the customer took it (it then re-parents the item itself).
    bool UpdateOrderList(PickUps& pickUp);
};

}  // namespace sy
