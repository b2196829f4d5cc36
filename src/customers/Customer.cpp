#include "customers/Customer.h"

#include <algorithm>

#include "core/DVR.h"
#include "core/GameManager.h"
#include "core/GamePreferences.h"
#include "core/PlayerLevelManager.h"
#include "customers/QueManager.h"
#include "customers/UIOrderItem.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widget.h"
#include "production/MoneyCollector.h"
#include "production/MoneyCollectorItem.h"
#include "production/PickUps.h"

namespace sy {

namespace {

constexpr float kArrivalDistanceSquared = 0.01f;
constexpr float kWalkDampSeconds = 0.1f;
constexpr float kOutdoorBoardScale = 1.5f;
constexpr float kBoardOpenSeconds = 0.75f;
constexpr float kItemSettleSeconds = 0.5f;
constexpr float kItemStackStep = 0.3f;
constexpr int kBundleWorth = 2;  // coins
constexpr double kBundleIntervalSeconds = 0.01;
constexpr float kBundleGrowSeconds = 0.3f;
constexpr float kBundleTurnSeconds = 0.5f;
constexpr float kBundleJumpPower = 3.0f;
constexpr float kBundleJumpSeconds = 0.5f;
constexpr int kPartyMaxLines = 2;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------

void Customer::Awake() {
    if (!customerMaterial.empty() && mainRenderer) {
        int pick = Random::Range(0, int(customerMaterial.size()));
        mainRenderer->materials.assign(1, customerMaterial[size_t(pick)]);
    }
    ShowOneAtRandom(skinElements);
    _characterController = GetComponent<CharacterController>();
    birthday_Tip = int(DVR::RV_REWARD_DEFAULT() / 5);
    if (_characterAnimator)
        _characterAnimator->SetFloat("RandomAnimation", float(Random::Range(0, 4)));
    if (canMove) ResetPos();
}

void Customer::Start() {
    if (withBike) {
        Show(bikeActivate, true);
        if (_characterAnimator) _characterAnimator->SetBool(kBikePose, true);
    }
    if (isVIP) {
        float factor = float(GamePreferences::GetLevel()) * 0.5f + 1.0f;
        VIP_Tip = int(factor * float(DVR::RV_REWARD_DEFAULT()));
    }
    Show(VIP_Crown, false);
}

void Customer::ShowOneAtRandom(const std::vector<Ref<GameObject>>& looks) {
    if (looks.empty()) return;
    Show(looks[size_t(Random::Range(0, int(looks.size())))], true);
}

// ---- walking -----------------------------------------------------------------------------

void Customer::Update() {
    ReleaseWhenPaymentTaken();
    if (!canMove || waitingForOrder) return;
    moveDirection = goToPos - transform().position();
    if (glm::dot(moveDirection, moveDirection) < kArrivalDistanceSquared) {
        ResetPos();
        return;
    }
    CheckUserPosition();
}

void Customer::CheckUserPosition() {
    glm::vec3 position = transform().position();
    goToPos.y = position.y;
    moveDirection = goToPos - position;
    float distance = glm::length(moveDirection);
    if (distance <= 0.0f) return;
    glm::vec3 heading = moveDirection / distance;
    transform().LookAt(position + heading);
    // Never past the target, so that a fast walker does not pace about its place.
    float step = std::min(movementSpeed * acceleration * Time::deltaTime(), distance);
    if (_characterController) {
        _characterController->Move(heading * step);
    } else {
        transform().Translate(heading * step);
    }
    if (_characterAnimator)
        _characterAnimator->SetFloat("InputMagnitude", distance * distance * acceleration,
                                     kWalkDampSeconds, Time::deltaTime());
}

void Customer::ResetPos() {
    transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setLocalPosition(glm::vec3(0.0f));
    if (_characterAnimator) _characterAnimator->SetFloat("InputMagnitude", 0.0f);
    if (GameObject* parent = gameObject().parent()) goToPos = parent->transform().position();
    if (QueManager* que = currentQue.get()) que->SetCurrentCustomer(*this);
    if (goToEndingPos) world().Destroy(gameObject());
}

void Customer::UpdateCustomerPos(GameObject& positionParent) {
    gameObject().SetParent(&positionParent, true);
    goToPos = positionParent.transform().position();
    canMove = true;
}

// ---- the order ---------------------------------------------------------------------------

bool Customer::HeldForAnswer() const {
    return (isVIP && !VIP_Activated) || (isBirthdayKid && !birthday_Activated);
}

bool Customer::VIPWithoutAds() const {
    // Waits for GameManager.GetVIPWithNOADs.
    return !DVR::VIP_CUSTOMER_RV();
}

void Customer::ActivateMyOrder() {
    if (isVIP && !VIP_Activated) {
        Show(VIP_Crown, true);
        return;
    }
    if (isBirthdayKid && !birthday_Activated) {
        Show(partyTime_Icon, true);
        return;
    }
    if (VIPWithoutAds() && isVIP) {
        // Waits for Customer.VIPTimer.
    } else {
        Show(VIP_Bar, false);
    }
    if (GameManager::instance && GameManager::instance->partyActive) CutOrderForParty();
    Show(partyTime_Icon, false);
    Show(VIP_Crown, false);
    Show(tray, true);
    Show(customerMainCanvas, true);
    waitingForOrder = true;
    if (_characterAnimator) {
        _characterAnimator->SetBool("WithTray", true);
        _characterAnimator->SetFloat("InputMagnitude", 0.0f);
    }
    OpenCustomerOrderUI();
}

void Customer::CutOrderForParty() {
    for (auto& line : orderList)
        line->requiredNumber = 1;
    if (int(orderList.size()) > kPartyMaxLines) orderList.erase(orderList.begin());
}

GameObject* Customer::LineContainer() const {
    Image* bg = cutomerMainCanvasBg.get();
    return bg && bg->gameObject().childCount() > 0 ? &bg->gameObject().child(0) : nullptr;
}

void Customer::OpenCustomerOrderUI() {
    if (GameObject* container = LineContainer()) {
        for (int i = 0; i < container->childCount(); ++i)
            world().Destroy(container->child(i));
        Template widget = Resources::Load("OrderItem");
        for (auto& line : orderList) {
            if (!widget) break;
            GameObject& o = world().Instantiate(widget, container);
            UIOrderItem* item = o.GetComponent<UIOrderItem>();
            if (!item) continue;
            item->SetOrderImage(line->itemType);
            item->UpdateCount(line->requiredNumber);
            line->uiOrderItem = item;
        }
        LayOutOrderLines();
    }
    UpdateImageUIBg();
    if (GameObject* board = customerMainCanvas.get()) {
        glm::vec3 scale = board->transform().localScale();
        if (isQueOutside) scale *= kOutdoorBoardScale;
        board->transform().setLocalScale(glm::vec3(0.0f));
        board->SetActive(true);
        Tween::Scale(board->transform(), scale, kBoardOpenSeconds).SetEase(Ease::OutBack);
    }
}

// The widgets side by side, centred on the board.
void Customer::LayOutOrderLines() {
    GameObject* container = LineContainer();
    if (!container) return;
    std::vector<RectTransform*> widgets;
    for (int i = 0; i < container->childCount(); ++i) {
        GameObject& child = container->child(i);
        if (RectTransform* rect = child.GetComponent<RectTransform>();
            rect && !child.destroyPending())
            widgets.push_back(rect);
    }
    if (widgets.empty()) return;
    float left = -0.5f * float(widgets.size() - 1);
    for (size_t i = 0; i < widgets.size(); ++i)
        widgets[i]->anchoredPosition.x = (left + float(i)) * widgets[i]->sizeDelta.x;
}

void Customer::UpdateImageUIBg() {
    if (orderList.empty() || !GameManager::instance) return;
    Show(vip_Logo, isVIP);
    const std::vector<std::string>& sprites =
        isVIP ? GameManager::instance->canvasImagesBGVIP : GameManager::instance->canvasImagesBG;
    size_t index = orderList.size() - 1;
    if (cutomerMainCanvasBg && index < sprites.size()) cutomerMainCanvasBg->sprite = sprites[index];
}

bool Customer::CheckIfItemAvailable(const PickUps& pickUp) const {
    return std::any_of(orderList.begin(), orderList.end(),
                       [&](const auto& line) { return line->itemType == pickUp.pickupType; });
}

bool Customer::UpdateOrderList(PickUps& pickUp) {
    if (HeldForAnswer()) return false;
    auto line = std::find_if(orderList.begin(), orderList.end(),
                             [&](const auto& l) { return l->itemType == pickUp.pickupType; });
    bool found = line != orderList.end();
    if (found) {
        CustomerOrderPerIem& wanted = **line;
        wanted.requiredNumber -= 1;
        if (GameManager::instance)
            moneyCountEarn += GameManager::instance->ReturnEarning(pickUp.pickupType);
        PickUpObject(pickUp);
        if (UIOrderItem* widget = wanted.uiOrderItem.get())
            widget->UpdateCount(wanted.requiredNumber);
        if (wanted.requiredNumber <= 0) {
            if (UIOrderItem* widget = wanted.uiOrderItem.get())
                world().Destroy(widget->gameObject());
            orderList.erase(line);
            LayOutOrderLines();
        }
        UpdateImageUIBg();
    }
    if (!orderList.empty()) return found;
    if (doneBuying) return false;
    Complete();
    return found;
}

void Customer::Complete() {
    doneBuying = true;
    if (isVIP) moneyCountEarn += VIP_Tip;
    if (GameManager::instance && GameManager::instance->partyActive) moneyCountEarn += birthday_Tip;
    StopCoroutine("VIPTimer");
    if (QueManager* que = currentQue.get()) {
        ++que->ordersServed;
        que->RemoveCustomerFromQue();
    }
    Show(customerMainCanvas, false);
    if (PlayerLevelManager::instance) PlayerLevelManager::instance->OrderComplete();
    canMove = true;
}

void Customer::PickUpObject(PickUps& pickedUpObject) {
    PickupList.emplace_back(pickedUpObject);
    int count = int(PickupList.size());
    GameObject& item = pickedUpObject.gameObject();
    item.SetParent(gatherPoints[size_t(count % 2)].get(), true);
    Tween::Kill(item);
    Transform& t = item.transform();
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    Tween::LocalMove(t, up * (float((count - 1) / 2) * kItemStackStep), kItemSettleSeconds);
    Tween::Scale(t, 1.0f, kItemSettleSeconds);
    Tween::LocalRotate(t, glm::vec3(0.0f), kItemSettleSeconds);
}

// ---- payment and leaving -----------------------------------------------------------------

MoneyCollector* Customer::MoneySpot() const {
    GameManager* manager = GameManager::instance;
    QueManager* que = currentQue.get();
    if (!manager || !que || que->levelID < 0 || que->levelID >= int(manager->shopsInGame.size()))
        return nullptr;
    LevelInfo* shop = manager->shopsInGame[size_t(que->levelID)].get();
    return shop ? shop->moneyDrop.get() : nullptr;
}

void Customer::CustomerDoneBuying() {
    goToEndingPos = true;
    MoneyCollector* spot = MoneySpot();
    if (spot && spot->BundleCount() < spot->maxMoneyHolding && moneyCountEarn >= 1) {
        StartCoroutine("BreakMoneyEarn", BreakMoneyEarn());
    } else {
        waitingForOrder = false;
    }
}

Routine Customer::BreakMoneyEarn() {
    while (moneyCountEarn > kBundleWorth) {
        moneyCountEarn -= kBundleWorth;
        DropBundle(kBundleWorth);
        co_await WaitForSeconds{kBundleIntervalSeconds};
    }
    int rest = moneyCountEarn;
    moneyCountEarn = 0;
    DropBundle(rest);
}

void Customer::UpdateMoneyToPosition() {
    int all = moneyCountEarn;
    moneyCountEarn = 0;
    DropBundle(all);
}

void Customer::DropBundle(int worth) {
    MoneyCollector* spot = MoneySpot();
    Template bundleTemplate = Resources::Load("MoneyItemCollector");
    if (!spot || !bundleTemplate) return;
    glm::quat turn = EulerToQuat({0.0f, Random::Range(0.0f, 180.0f), 0.0f});
    GameObject& bundle = world().Instantiate(bundleTemplate, transform().position(), turn);
    Transform& t = bundle.transform();
    t.setLocalScale(glm::vec3(0.0f));
    Tween::Scale(t, 1.0f, kBundleGrowSeconds).SetEase(Ease::OutBack);
    bundle.SetParent(&spot->gameObject(), true);
    Tween::LocalRotate(t, glm::vec3(0.0f), kBundleTurnSeconds);
    MoneyCollectorItem* item = bundle.GetComponent<MoneyCollectorItem>();
    if (item) {
        item->moneyItemValue = worth;
        bundlesInFlight.emplace_back(item);
    }
    Ref<Customer> self(this);
    Ref<MoneyCollector> spotRef(spot);
    Tween::Jump(t, spot->GetUpcomingPositionToDrop(worth), kBundleJumpPower, 1, kBundleJumpSeconds)
        .OnComplete([self, spotRef] {
            if (spotRef) spotRef->UpdateMoneyPositions();
            if (self) self->BundleLanded();
        });
}

void Customer::BundleLanded() {
    waitingForOrder = false;
    bundlesInFlight.clear();
}

// A bundle collected before it lands never lands; its payer must not wait for it for ever.
void Customer::ReleaseWhenPaymentTaken() {
    if (!waitingForOrder || bundlesInFlight.empty()) return;
    bool taken = std::any_of(bundlesInFlight.begin(), bundlesInFlight.end(),
                             [](const Ref<MoneyCollectorItem>& b) { return !b || b->isCounted; });
    if (taken) BundleLanded();
}

}  // namespace sy
