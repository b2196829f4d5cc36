#pragma once

#include <memory>
#include <vector>

#include "core/CustomerOrderPerIem.h"

namespace sy {

// The order line records of one maker of orders. A record is handed out again once nobody
// else holds it (the order it was in and any assistant fetching for it have let it go), so a
// line that keeps taking orders makes no new records once it has as many as are out at a time.
class OrderLinePool {
  public:
    // A record as a new one reads: no kind set, nothing wanted, no widget.
    std::shared_ptr<CustomerOrderPerIem> Take();
    int size() const { return int(records_.size()); }

  private:
    std::vector<std::shared_ptr<CustomerOrderPerIem>> records_;
};

}  // namespace sy
