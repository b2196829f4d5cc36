#pragma once

#include <vector>

#include "core/CustomerOrderPerIem.h"
#include "core/PhoneBoothStatus.h"
#include "core/PickupGameTyps.h"
#include "customers/OrderLinePool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sy {

class Animator;
class Image;
class PickUps;

// A telephone that rings now and then with a large take-away order. While it rings a countdown
// runs; a player who accepts the call (through a rewarded advertisement) gets an order board,
// fills it in the booth's zone, and is paid the items' worth plus a bonus straight into the
// wallet. A call nobody takes rings out and the cycle starts again. Money is in coins.
class PhoneBooth final : public Component {
  public:
    static constexpr float kBoardOpenSeconds = 0.75f;
    static constexpr float kItemSettleSeconds = 0.5f;
    static constexpr float kCoinGrowSeconds = 0.45f;
    static constexpr float kCoinJumpPower = 3.0f;
    static constexpr float kCoinJumpSeconds = 0.5f;
    static constexpr float kCoinSpread = 3.0f;
    static constexpr int kMaxOrderLines = 3;

    CustomerOrderList orderList;
    bool waitingForOrder = false;  // the booth takes items
    // The kinds a call may order; shuffled and stored back by every order build.
    std::vector<PickupGameTyps> avialableOrderTypes;
    std::vector<Ref<PickUps>> PickupList;  // received items, shrunk under gatherPoints
    Ref<GameObject> gatherPoints;
    Ref<GameObject> customerMainCanvas;  // the order board
    // The board's background; its first child holds the line widgets.
    Ref<Image> cutomerMainCanvasBg;
    // The booth; its animator has the bool "Ringing".
    Ref<GameObject> phoneBoothModel;
    PhoneBoothStatus phoneBoothStatus = PhoneBoothStatus::isWaitingToActivate;
    // The countdown bar; its parent is the countdown display.
    Ref<Image> phoneBoothTimerFill;
    int moneyCountEarn = 0;  // coins earned by the current order

    void Start() override;

    // Stops every routine of the booth and starts the call cycle again from quiet.
    void StartPhoneBoothTimer();
    // Takes the ringing call: the order shows and waits without a time limit.
    void StopPhoneBoothAndTakeOrder();
    // Offers one item; true when the booth took it.
    bool UpdateOrderList(PickUps& pickUp);
    void PickUpObject(PickUps& pickedUpObject);
    // The player turned the call down: it ends, and the phone rings again later.
    void DeclinePhoneBoothRequest();

    // The bonus of an order on top of the items' worth, in coins.
    static int BoothReward();

  private:
    Routine ActivatePhoneBoothOrder();
    Routine PlayerDonePayMoney(int coins);
    void SetRinging(bool ringing);
    void ShowCountdown(bool shown);
    void OrderBuilder();
    void ShowBoard();
    void UpdateImageUIBg();
    void Complete();
    GameObject* LineContainer() const;
    Animator* ModelAnimator() const;

    std::vector<PickupGameTyps> orderKinds_;  // OrderBuilder's shuffle, kept for its capacity
    OrderLinePool lineRecords_;
};

}  // namespace sy
