#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace sy {

class Image;
class LevelLocker;
class Text;

// The player level: completed orders fill a bar towards a target that grows geometrically with
// the level; a full bar raises the level, opens the capacity reward panel and lets the level
// locks test the new level. Level and count live in the store; the target is derived.
class PlayerLevelManager : public Component {
  public:
    static inline PlayerLevelManager* instance = nullptr;

    static constexpr const char* kLevelLabel = "等级 ";
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kPanelSeconds = 0.5f;

    // Orders needed at level 0, and the factor the target grows by per level. [Limit: >= 1]
    int orders_Start = 10;
    int order_MultiplyFactor = 2;
    // The progress bar: count / target.
    Ref<Image> orderFill;
    // "等级 " + the level as the player counts it (from 1).
    Ref<Text> playerLevelText;
    Ref<GameObject> panel_LevelUp;
    // On the panel: the capacity it gives.
    Ref<Text> rewardText;
    int capacity_Increase = 1;
    // The level locks, each re-checked with its help marker on at every level-up.
    std::vector<Ref<LevelLocker>> LevelLockers;
    // 0-based; the label shows it + 1.
    int currentPlayerLevel = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OrderComplete();
    void LevelUp();
    void ShowLevelUpPanel();
    void CloseLevelUpPanel();
    // The panel's money-free reward: one more capacity level.
    void GiveRewards();
    // The development key's action: one more order.
    void DevOrderKey();

    int orderTarget() const { return order_currentTarget; }
    int orderCount() const { return order_currentCount; }
    // Orders needed at `level`, saturating instead of overflowing, at least 1.
    int TargetForLevel(int level) const;

  private:
    void CalculateTarget();
    void UpdateBar();
    void OnBarFilled();
    void WriteLevelText();
    void RecheckLevelLocks();

    int order_currentTarget = 0;
    int order_currentCount = 0;
    // The running bar animation; a newer count replaces it.
    TweenHandle barTween_;
    float shownFill_ = 0.0f;
};

}  // namespace sy
