#include "core/PlayerLevelManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/DVR.h"
#include "core/GamePreferences.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "ui/UIController.h"
#include "world/LevelLocker.h"

namespace sy {

void PlayerLevelManager::Awake() {
    BindSingleton(instance);
}

void PlayerLevelManager::Start() {
    currentPlayerLevel = GamePreferences::GetPlayerLevel();
    WriteLevelText();
    if (Text* reward = rewardText.get()) reward->text = std::to_string(capacity_Increase);
    CalculateTarget();
    // The game manager's first frame discards the tweens started before it: the bar is shown
    // at once, and animated (which levels up a full bar) once every first frame has run.
    shownFill_ = std::clamp(float(order_currentCount) / float(order_currentTarget), 0.0f, 1.0f);
    if (Image* image = orderFill.get()) image->setFillAmount(shownFill_);
    Invoke("UpdateBar", 0.0, [this] { UpdateBar(); });
}

void PlayerLevelManager::Update() {
    if (Input::GetKeyDown(Key::P)) DevOrderKey();
}

void PlayerLevelManager::DevOrderKey() {
    OrderComplete();
}

int PlayerLevelManager::TargetForLevel(int level) const {
    // A target of 0 (or one that overflowed) would fill the bar with no order at all, level
    // after level; every level asks for at least one order.
    long long target = orders_Start;
    for (int i = 0; i < level && target > 0 && target < INT_MAX; ++i)
        target *= order_MultiplyFactor;
    if (target > INT_MAX) return INT_MAX;
    return target < 1 ? 1 : int(target);
}

void PlayerLevelManager::CalculateTarget() {
    order_currentTarget = TargetForLevel(currentPlayerLevel);
    order_currentCount = GamePreferences::GetOrderCount();
}

void PlayerLevelManager::OrderComplete() {
    ++order_currentCount;
    GamePreferences::SetOrderCount(order_currentCount);
    UpdateBar();
}

void PlayerLevelManager::UpdateBar() {
    float fill = float(order_currentCount) / float(order_currentTarget);
    if (fill > 1.0f) fill = 1.0f;
    if (fill < 0.0f) fill = 0.0f;
    Ref<Image> bar = orderFill;
    auto show = [this, bar](float amount) {
        shownFill_ = amount;
        if (Image* image = bar.get()) image->setFillAmount(amount);
    };
    if (fill == 0.0f) show(0.0f);
    // Orders that come within one animation restart it from where the bar stands, so only the
    // last one decides whether the bar filled.
    barTween_.Kill();
    Ref<PlayerLevelManager> self(this);
    barTween_ = Tween::FloatTo([this] { return shownFill_; }, show, fill, kBarSeconds)
                    .SetEase(Ease::Linear)
                    .SetTarget(*this)
                    .OnComplete([self] {
                        if (PlayerLevelManager* m = self.get()) m->OnBarFilled();
                    });
}

void PlayerLevelManager::OnBarFilled() {
    if (shownFill_ >= 1.0f) LevelUp();
}

void PlayerLevelManager::LevelUp() {
    ++currentPlayerLevel;
    GamePreferences::SetPlayerLevel(currentPlayerLevel);
    order_currentCount = 0;
    GamePreferences::SetOrderCount(0);
    WriteLevelText();
    CalculateTarget();
    UpdateBar();
    if (DVR::CAPACITY_LEVEL_UP()) ShowLevelUpPanel();
    RecheckLevelLocks();
}

void PlayerLevelManager::RecheckLevelLocks() {
    auto locks = LevelLockers;  // a lock that opens may change the list
    for (auto& lock : locks)
        if (LevelLocker* l = lock.get()) l->CheckLock(true);
}

void PlayerLevelManager::WriteLevelText() {
    if (Text* label = playerLevelText.get())
        label->text = std::string(kLevelLabel) + std::to_string(currentPlayerLevel + 1);
}

void PlayerLevelManager::ShowLevelUpPanel() {
    GameObject* panel = panel_LevelUp.get();
    if (!panel) return;
    // A close still running would switch the panel off under the new opening.
    Tween::Kill(panel->transform());
    panel->transform().setLocalScale(glm::vec3(0.0f));
    panel->SetActive(true);
    Tween::Scale(panel->transform(), 1.0f, kPanelSeconds).SetEase(Ease::OutBack);
}

void PlayerLevelManager::CloseLevelUpPanel() {
    GameObject* panel = panel_LevelUp.get();
    if (!panel) return;
    Tween::Kill(panel->transform());
    Ref<GameObject> ref(panel);
    Tween::Scale(panel->transform(), 0.0f, kPanelSeconds).SetEase(Ease::InBack).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void PlayerLevelManager::GiveRewards() {
    PlayerController* player = PlayerController::Instance;
    if (player) player->PlayeUpgradeParticle();
    GamePreferences::SetPlayerCapLevel(GamePreferences::GetPlayerCapLevel() + 1);
    if (player) player->RefreshPlayerCapacity();
    if (UIController* ui = UIController::Instance) ui->RefreshBtnsInShop();
}

}  // namespace sy
