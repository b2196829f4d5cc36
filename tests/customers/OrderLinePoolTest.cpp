#include <gtest/gtest.h>

#include "customers/OrderLinePool.h"
#include "customers/UIOrderItem.h"
#include "platform/core/World.h"

namespace sy {
namespace {

// A record still held elsewhere (an assistant fetching for the order) must keep what it says;
// one nobody holds comes back reading as new, widget and all.
TEST(OrderLinePool, ARecordIsReusedOnlyOnceNobodyElseHoldsItAndThenReadsAsNew) {
    World world;
    UIOrderItem& widget = world.CreateObject("Line").AddComponent<UIOrderItem>();
    OrderLinePool pool;

    std::shared_ptr<CustomerOrderPerIem> served = pool.Take();
    served->itemType = PickupGameTyps::coke;
    served->requiredNumber = 3;
    served->uiOrderItem = widget;
    std::shared_ptr<CustomerOrderPerIem> fetching = served;  // the assistant's copy
    served.reset();

    std::shared_ptr<CustomerOrderPerIem> next = pool.Take();
    EXPECT_NE(next, fetching);
    EXPECT_EQ(fetching->requiredNumber, 3);
    EXPECT_EQ(fetching->uiOrderItem.get(), &widget);
    EXPECT_EQ(pool.size(), 2);

    CustomerOrderPerIem* record = fetching.get();
    fetching.reset();
    std::shared_ptr<CustomerOrderPerIem> again = pool.Take();
    EXPECT_EQ(again.get(), record) << "the free record is taken before a new one is made";
    EXPECT_EQ(again->itemType, CustomerOrderPerIem{}.itemType);
    EXPECT_EQ(again->requiredNumber, 0);
    EXPECT_FALSE(again->uiOrderItem);
    EXPECT_EQ(pool.size(), 2);
}

}  // namespace
}  // namespace sy
