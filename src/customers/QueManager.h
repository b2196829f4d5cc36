#pragma once

#include <vector>

#include "core/CustomerOrderPerIem.h"
#include "core/PickupGameTyps.h"
#include "customers/OrderLinePool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace sy {

class Customer;
class Image;
class Waiter;

// One customer line in front of a counter; its object carries the counter zone ("Deliver").
// While it has room a customer arrives every queTimer seconds and walks to its numbered place;
// the customer who reaches the counter gets a random order built from the kinds of the
// restaurant's active stations; when the front customer leaves, everybody moves up one place.
// Premium lanes also decide when a VIP arrives.
class QueManager final : public Component {
  public:
    // Place markers in order; place 0 is the counter. At least maxCustomersInQue of them.
    std::vector<Ref<GameObject>> quePositions;
    std::vector<Ref<Customer>> peopleInQue;  // in place order; 0 is the front customer
    Template characterPrefab;                // carries a Customer
    // The front customer once its order is built and handed over; none while nobody is served.
    Ref<Customer> characterInOrderSatus;
    Ref<GameObject> completedOrderPosition;           // leavers walk here and are destroyed
    Ref<GameObject> inistentiationPoint;              // arrivals appear here
    std::vector<PickupGameTyps> avialableOrderTypes;  // rebuilt before each order
    // Bounds of the items in an order: [minimumOrder, maximumOrder).
    int minimumOrder = 0;
    int maximumOrder = 0;
    bool queOutside = false;
    int maxCustomersInQue = 2;
    Ref<GameObject> botPosition;  // where an assistant stands to serve this line
    bool withBike = false;
    bool isActiveQue = false;  // set on the line's first frame
    bool hasVIP = false;       // a VIP customer is in this line
    float queTimer = 20.0f;    // seconds between room in the line and the next arrival
    int levelID = 0;           // the line's restaurant in GameManager::shopsInGame
    Ref<Waiter> assignedWaiters;
    Ref<GameObject> queCanvas;        // the empty-line sign, shown while nobody is in line
    Ref<Image> queImageFillProgress;  // fills from 0 to 1 while an arrival is pending
    bool isPremiumLane = false;       // VIPs appear only here
    int ordersServed = 0;             // completed orders of this run, for reports

    void Start() override;

    // The front customer leaves; ignored while a move-up runs.
    void RemoveCustomerFromQue();
    // A customer stands on its place; builds the order of the front customer at the counter.
    void SetCurrentCustomer(Customer& customerInQue);
    // Lists the kinds of the restaurant's active stations, in random order.
    void CheckAvailableTypes();
    // One order drawn from avialableOrderTypes as the order builder draws it into `lines`
    // (cleared first): 1 to kMaxOrderLines lines, [minimumOrder, maximumOrder) items in all, no
    // empty line.
    void BuildOrder(CustomerOrderList& lines);

    // The player's answers to a VIP or party request of the customer at the counter.
    void AcceptVIP();
    void DeclineVIP();
    void ActivatePartyTimeCustomer();
    void DeclinePartTime();
    void StopPartyTime();

    // Read-outs of the line's VIP bookkeeping.
    bool IsMovingQue() const { return isMovingQue; }
    int NumberofCustomersBeforeVIP() const { return numberofCustomersBeforeVIP; }
    int CustomersBeforeVIPAppears() const { return customersBeforeVIPAppears; }
    bool VipOnCooldown() const { return vipOnCooldown; }
    int VipContinuouseSkip() const { return vipContinuouseSkip; }

    // Seconds between looks at the stations while the counter customer waits for one to open.
    static constexpr double kStationWaitSeconds = 0.1;
    static constexpr size_t kMaxOrderLines = 3;

  private:
    Routine UpdateQue();
    Routine RearrangeCustomersInQueCor();
    Routine OrderBuilder(Ref<Customer> customer);
    Routine VIPCoolDown();
    void RefreshSign();
    void CreateQueCustomer();
    bool MayBecomeVIP();
    bool MayBecomeBirthdayKid();
    bool RestaurantHasSpecial() const;
    bool RestaurantHasVIP() const;
    bool AnyStationActive() const;
    void CountDecline();

    bool isMovingQue = false;
    int customersBeforeVIPAppears = 3;
    int numberofCustomersBeforeVIP = 0;
    bool vipOnCooldown = false;
    int vipContinuouseSkip = 0;
    std::vector<PickupGameTyps> orderKinds_;  // BuildOrder's shuffle, kept for its capacity
    OrderLinePool lineRecords_;
};

}  // namespace sy
