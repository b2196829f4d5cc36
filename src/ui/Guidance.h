#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Text;

// What a new player is shown to do next, in this order. Each is shown until the player has done
// it once; done goals are kept in the store, so they are never shown again.
enum class GuideGoal { FirstSpot, Station, Counter, MoneySpot, NextSpot, Done };

// Points a new player at the next sensible goal: an arrow on the floor by the avatar turned
// towards it, a marker bouncing over it, and a line of hint on the HUD. Fields are set in the
// scene.
class Guidance : public Component {
  public:
    static inline Guidance* Instance = nullptr;
    static constexpr float kArrowDistance = 1.4f;    // metres from the avatar to the floor arrow
    static constexpr float kArrivedDistance = 1.8f;  // metres: near the goal the arrow hides

    Ref<GameObject> floorArrow;
    Ref<GameObject> marker;
    Ref<GameObject> hintPanel;
    Ref<Text> hintText;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    GuideGoal current() const { return current_; }
    // Where the current goal is; empty when it is done or nothing of its kind is in reach.
    std::optional<glm::vec3> GoalPosition() const;
    // Goals completed in this run, in the order they were completed.
    const std::vector<GuideGoal>& completedThisRun() const { return completed_; }

    static bool IsDone(GuideGoal goal);
    static const char* KeyOf(GuideGoal goal);
    static const char* HintOf(GuideGoal goal);

  private:
    GuideGoal FirstOpenGoal() const;
    bool Achieved(GuideGoal goal);
    void Advance();
    void Show();
    void PlaceArrow(glm::vec3 avatar, glm::vec3 goal);

    GuideGoal current_ = GuideGoal::FirstSpot;
    std::vector<GuideGoal> completed_;
    int carriedLastFrame_ = 0;
};

}  // namespace sy
