#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "app/AutopilotAreas.h"
#include "app/AutopilotPanels.h"
#include "app/AutopilotRequests.h"
#include "app/AutopilotShopper.h"
#include "app/AutopilotTaps.h"
#include "core/CustomerOrderPerIem.h"

namespace sy {

class World;
class PlayerController;
class AutopilotAds;

// A bot that plays as a person would: it only moves the finger (the floating joystick) and
// lifts it, deciding from what the scene shows: it taps to start, fetches what the customer at a
// counter still wants, serves it, picks up the money and pays for purchase spots in the order
// they open.
class Autopilot {
  public:
    explicit Autopilot(World& world);
    ~Autopilot();
    // Writes this frame's finger into the world's input; call before World::Step.
    void BeforeFrame();

    enum class Goal { Start, Serve, Fetch, Money, Request, Shop, Buy, Trash, Wait, Watch };
    Goal goal() const { return goal_; }
    AutopilotShopper& shopper() { return shopper_; }
    // Its taps, with whoever is told of them (a recording keeps them).
    AutopilotTaps& taps() { return taps_; }

    // Where to stand: inside a zone's floor rectangle, with a margin so that the avatar is
    // surely inside.
    struct Target {
        glm::vec3 point{0.0f};
        glm::vec2 halfSize{0.4f};  // x and z
        bool Contains(glm::vec3 p) const;
    };

  private:
    bool ChooseTarget(PlayerController& player, Target& out);
    bool ServeTarget(PlayerController& player, Target& out);
    bool FetchTarget(PlayerController& player, Target& out);
    bool MoneyTarget(Target& out, bool onlyIfMuch);
    bool BuyTarget(Target& out);
    void WalkTowards(PlayerController& player, const Target& target);
    void LiftFinger();
    void Steer(glm::vec2 direction);

    World& world_;
    AutopilotTaps taps_;  // before the parts that tap through it
    std::unique_ptr<AutopilotAds> ads_;
    AutopilotPanels panels_;
    AutopilotRequests requests_;
    AutopilotShopper shopper_;
    AutopilotAreas areas_{world_};
    int focus_ = 0;  // the restaurant it serves now
    Goal goal_ = Goal::Start;
    bool fingerDown_ = false;
    glm::vec2 anchor_{270.0f, 300.0f};
    int startTapFrames_ = 0;
    int replanIn_ = 0;
    Target current_;
    bool hasTarget_ = false;
    std::vector<glm::vec3> path_;
    std::vector<CustomerOrderPerIem> wanted_;  // kept for its room: filled every frame
    int stuckFrames_ = 0;
    glm::vec3 lastPosition_{0.0f};
};

}  // namespace sy
