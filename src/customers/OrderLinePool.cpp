/*
 * Take looks for a record whose use count is 1, the pool's own, before it adds a new one.
 */
#include "customers/OrderLinePool.h"

namespace sy {

std::shared_ptr<CustomerOrderPerIem> OrderLinePool::Take() {
    for (const std::shared_ptr<CustomerOrderPerIem>& record : records_) {
        if (record.use_count() != 1) continue;
        *record = CustomerOrderPerIem{};
        return record;
    }
    return records_.emplace_back(std::make_shared<CustomerOrderPerIem>());
}

}  // namespace sy
