/*
 * Runs a booth's call as a coroutine that ends by starting itself anew: a quiet wait, then a ring
 * with a countdown. Accepting a call stops that routine, draws a random order and shows its board;
 * items offered through UpdateOrderList then work the list down until it is empty, when Complete
 * restarts the cycle and pays. StartPhoneBoothTimer stops every routine of the booth, so a routine
 * that must outlive it has to be started afterwards. waitingForOrder decides whether items are
 * taken, while phoneBoothStatus tells a decline whether there is an order to drop.
 */
#include "customers/PhoneBooth.h"

#include <algorithm>

#include "core/DVR.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "customers/UIOrderItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "production/PickUps.h"

namespace sy {

namespace {

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

float EnableSeconds() {
    return GameManager::instance ? GameManager::instance->phoneBoothEnableTimer : 5.0f;
}

float RingSeconds() {
    return GameManager::instance ? GameManager::instance->phoneBoothToDeActivate : 500.0f;
}

}  // namespace

int PhoneBooth::BoothReward() {
    // Each level adds half of the default reward and the fraction is cut: at level 3 the factor is
    // 2.5, so a default of 25 pays 62.
    float factor = float(GamePreferences::GetLevel()) * 0.5f + 1.0f;
    return int(factor * float(DVR::RV_REWARD_DEFAULT()));
}

void PhoneBooth::Start() {
    StartPhoneBoothTimer();
}

// ---- the call cycle ----------------------------------------------------------------------

void PhoneBooth::StartPhoneBoothTimer() {
    // Stopping first keeps a single call cycle alive, whether this is reached from the start, a
    // ring-out, a decline or a finished order.
    StopAllCoroutines();
    StartCoroutine("ActivatePhoneBoothOrder", ActivatePhoneBoothOrder());
}

Animator* PhoneBooth::ModelAnimator() const {
    GameObject* model = phoneBoothModel.get();
    return model ? model->GetComponent<Animator>() : nullptr;
}

void PhoneBooth::SetRinging(bool ringing) {
    if (Animator* animator = ModelAnimator()) animator->SetBool("Ringing", ringing);
}

void PhoneBooth::ShowCountdown(bool shown) {
    Image* fill = phoneBoothTimerFill.get();
    if (fill) Show(fill->gameObject().parent(), shown);
}

Routine PhoneBooth::ActivatePhoneBoothOrder() {
    // A countdown tween left from an earlier ring would go on changing the bar.
    if (Image* fill = phoneBoothTimerFill.get()) Tween::Kill(*fill);
    phoneBoothStatus = PhoneBoothStatus::isWaitingToActivate;
    SetRinging(false);
    co_await WaitForSeconds{EnableSeconds()};

    phoneBoothStatus = PhoneBoothStatus::ActivatedRV;
    // Read once, so that the bar and the wait below end together.
    const float ring = RingSeconds();
    if (Image* fill = phoneBoothTimerFill.get()) {
        fill->setFillAmount(1.0f);
        // Linear easing makes the bar show the share of time left: in a ring of 500 seconds it
        // stands at half after 250.
        Tween::Fill(*fill, 0.0f, ring).SetEase(Ease::Linear);
    }
    ShowCountdown(true);
    SetRinging(true);
    co_await WaitForSeconds{ring};

    ShowCountdown(false);
    SetRinging(false);
    if (GameObject* model = phoneBoothModel.get()) Tween::Kill(*model);
    // This must stay the last step, because it stops all routines of the booth, this one included.
    StartPhoneBoothTimer();
}

void PhoneBooth::StopPhoneBoothAndTakeOrder() {
    ShowCountdown(false);
    SetRinging(false);
    StopAllCoroutines();
    if (Image* fill = phoneBoothTimerFill.get()) Tween::Kill(*fill);
    phoneBoothStatus = PhoneBoothStatus::TakingOrder;
    // Set before OrderBuilder, which takes it back when there is no kind to order; set afterwards,
    // it would leave the booth taking items without an order.
    waitingForOrder = true;
    moneyCountEarn = 0;
    OrderBuilder();
}

void PhoneBooth::DeclinePhoneBoothRequest() {
    // A declined call ends: keeping a hidden order would take items nobody sees asked for.
    Show(customerMainCanvas.get(), false);
    // While the phone is quiet or ringing there is no order to drop, so the cycle goes on
    // undisturbed.
    if (phoneBoothStatus != PhoneBoothStatus::TakingOrder) return;
    waitingForOrder = false;
    orderList.clear();
    StartPhoneBoothTimer();
}

// ---- the order ---------------------------------------------------------------------------

void PhoneBooth::OrderBuilder() {
    Random::Shuffle(avialableOrderTypes);
    std::vector<PickupGameTyps>& kinds = orderKinds_;
    kinds = avialableOrderTypes;
    Random::Shuffle(kinds);
    const int n = int(kinds.size());
    orderList.clear();
    if (n == 0) {
        // Nothing this booth can ask for: the call ends at once.
        waitingForOrder = false;
        StartPhoneBoothTimer();
        return;
    }
    // The bound is drawn anew for each test. The first line always comes; with three kinds a
    // second follows in 2 of 3 cases and a third after it in 1 of 3. The bound is at most n, so i
    // stays a valid index into kinds.
    for (int i = 0; i < Random::Range(1, n + 1); ++i) {
        if (int(orderList.size()) >= kMaxOrderLines) continue;
        std::shared_ptr<CustomerOrderPerIem> line = lineRecords_.Take();
        line->itemType = kinds[size_t(i)];
        orderList.push_back(std::move(line));
    }
    // The clamp keeps an extreme limit from overflowing the sum in the next line.
    const int maxOrder = int(std::clamp<std::int64_t>(DVR::MAX_ORDER(), -1000, 1000));
    int units = Random::Range(5, maxOrder + 3 * n - 3);
    // A low limit can put the upper bound under 5. A draw of 4 or less is replaced by one from 5
    // to 2n + 7, which is 5 to 13 for three kinds.
    if (units <= 4) units = Random::Range(5, 2 * n + 8);
    // Units fall on random lines, so a line may get none and is then removed; at least one line
    // remains, since units is 5 or more.
    for (int u = 0; u < units; ++u)
        orderList[size_t(Random::Range(0, int(orderList.size())))]->requiredNumber += 1;
    std::erase_if(orderList, [](const auto& line) { return line->requiredNumber == 0; });
    ShowBoard();
}

GameObject* PhoneBooth::LineContainer() const {
    Image* bg = cutomerMainCanvasBg.get();
    return bg && bg->gameObject().childCount() > 0 ? &bg->gameObject().child(0) : nullptr;
}

void PhoneBooth::ShowBoard() {
    if (GameObject* container = LineContainer()) UIOrderItem::BuildLines(*container, orderList);
    UpdateImageUIBg();
    if (GameObject* board = customerMainCanvas.get()) {
        Transform& t = board->transform();
        // A tween still running would overwrite the zero scale set below.
        Tween::Kill(t);
        glm::vec3 scale = t.localScale();
        if (scale == glm::vec3(0.0f)) scale = glm::vec3(1.0f);  // a board caught mid-opening
        t.setLocalScale(glm::vec3(0.0f));
        board->SetActive(true);
        Tween::Scale(t, scale, kBoardOpenSeconds).SetEase(Ease::OutBack);
    }
}

void PhoneBooth::UpdateImageUIBg() {
    if (orderList.empty() || !GameManager::instance) return;
    const std::vector<std::string>& sprites = GameManager::instance->canvasImagesBGVIP;
    // The sprite goes by the number of lines: two lines use sprites[1]. A count beyond the list
    // leaves the picture as it is.
    size_t index = orderList.size() - 1;
    if (cutomerMainCanvasBg && index < sprites.size()) cutomerMainCanvasBg->sprite = sprites[index];
}

bool PhoneBooth::UpdateOrderList(PickUps& pickUp) {
    if (!waitingForOrder) return false;
    const bool found = UIOrderItem::TakeOne(orderList, pickUp.pickupType, LineContainer());
    if (found) {
        // Earnings are added before the test for an empty list, so the last item is in the sum
        // that Complete pays.
        if (GameManager::instance)
            moneyCountEarn += GameManager::instance->ReturnEarning(pickUp.pickupType);
        PickUpObject(pickUp);
        UpdateImageUIBg();
    }
    if (!orderList.empty()) return found;
    Complete();
    return found;
}

void PhoneBooth::Complete() {
    // Has to come before the payment routine is started, as it would stop that routine too.
    StartPhoneBoothTimer();
    moneyCountEarn += BoothReward();
    // The routine gets its own copy of the amount, so the field can go back to zero at once.
    const int coins = moneyCountEarn;
    moneyCountEarn = 0;
    StartCoroutine("PlayerDonePayMoney", PlayerDonePayMoney(coins));
    waitingForOrder = false;
    Show(customerMainCanvas.get(), false);
}

void PhoneBooth::PickUpObject(PickUps& pickedUpObject) {
    PickupList.emplace_back(pickedUpObject);
    GameObject& item = pickedUpObject.gameObject();
    // The new parent comes first: the local targets of zero below then mean the gather point.
    item.SetParent(gatherPoints.get(), true);
    Tween::Kill(item);
    Transform& t = item.transform();
    Tween::LocalMove(t, glm::vec3(0.0f), kItemSettleSeconds);
    Tween::Scale(t, 0.0f, kItemSettleSeconds);
    Tween::LocalRotate(t, glm::vec3(0.0f), kItemSettleSeconds);
}

// ---- payment -----------------------------------------------------------------------------

Routine PhoneBooth::PlayerDonePayMoney(int coins) {
    PlayerController* player = PlayerController::Instance;
    Template coinTemplate = Resources::Load("Money");
    if (player && coinTemplate) {
        const glm::vec3 from = transform().position();
        for (int i = 0; i < coins; ++i) {
            glm::quat turn = EulerToQuat({0.0f, Random::Range(0.0f, 180.0f), 0.0f});
            GameObject& coin = world().Instantiate(coinTemplate, from, turn);
            Transform& t = coin.transform();
            t.setLocalScale(glm::vec3(0.0f));
            player->AddMoneyToWallet(coin);
            coin.SetActive(true);
            Tween::Scale(t, 1.0f, kCoinGrowSeconds).SetEase(Ease::OutBack);
            // Coins land within 3 units of the player on the ground plane: a random x of 0.5
            // becomes 1.5 units. The height stays that of the booth.
            glm::vec3 spread = Random::insideUnitSphere() * kCoinSpread;
            glm::vec3 to = player->transform().position() + glm::vec3(spread.x, 0.0f, spread.z);
            to.y = from.y;
            Tween::Jump(t, to, kCoinJumpPower, 1, kCoinJumpSeconds);
        }
    }
    co_await WaitForSeconds{GameManager::instance ? GameManager::instance->queWaitTimeToSpawn
                                                  : 0.5f};
    // The player is looked up again because it may have gone during the wait.
    if (PlayerController* payee = PlayerController::Instance) payee->AnimateMoneyEarned();
    waitingForOrder = false;
}

}  // namespace sy
