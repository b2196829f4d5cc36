#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Customer;
class Waiter;

// One customer line; its object carries the counter zone. Only what others use of it so far.
class QueManager : public Component {
  public:
    // The front customer once its order is built; none while nobody is being served.
    Ref<Customer> characterInOrderSatus;
    // The assistant serving this line, if any.
    Ref<Waiter> assignedWaiters;
};

}  // namespace sy
