#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "core/CurrentFillType.h"
#include "core/CustomerOrderPerIem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sy {

class Animator;
class Collider;
class ItemGenerator;
class LevelInfo;
class NavMeshAgent;
class PickUps;
class QueManager;

// A hired assistant of one restaurant. It claims a line whose front customer has an order, has
// the stations make the ordered items for it, carries them on its tray to the line and hands
// them over; between jobs it wanders. Tray capacity and speed follow the restaurant's assistant
// upgrades. The template is built inactive: the spawner sets shopForWaiter and restaurantID
// before it wakes, because enabling drops the job, which reads the restaurant's lines.
class Waiter : public Component {
  public:
    static constexpr float kBaseSpeed = 3.0f;         // units per second at speed level 0
    static constexpr float kSpeedPerLevel = 0.25f;    // units per second per speed level
    static constexpr float kRestSpeedSquared = 0.1f;  // at or below: nearly at rest
    static constexpr float kTrayLayerHeight = 0.3f;   // height of one layer on the tray
    static constexpr float kHandOverSeconds = 0.1f;   // between two items handed over

    // Items on the tray, bottom first.
    std::vector<Ref<PickUps>> PickupList;
    // The two stacking columns of the tray.
    std::array<Ref<GameObject>, 2> gatherPoints;
    // "InputMagnitude" (float) and "WithTray" (bool).
    Ref<Animator> _characterAnimator;
    int restaurantID = 0;
    Ref<LevelInfo> shopForWaiter;
    // The served customer's order lines still to fetch: the customer's own records, so a
    // hand-over by anyone shows here at once.
    CustomerOrderList temporderList;
    // Stations still to visit, the current one first.
    std::vector<Ref<ItemGenerator>> foodGeneratorToVisit;
    Ref<QueManager> currentServedQue;
    // The line whose counter zone it stands in.
    Ref<QueManager> currentQue;
    // The station whose zone it stands in.
    Ref<ItemGenerator> currentGenerator;
    // Tray capacity.
    int maxWaiterPickUp = 1;
    // Items still to take from the current station; lowered by the station per item made.
    int maxPickUpFromGen = 0;
    // Nearly at rest: zones are noticed only then.
    bool canDoAction = false;
    // The served customer's order is planned; no wandering meanwhile.
    bool takingOrder = false;
    float wanderRadius = 5.0f;  // units
    float wanderTimer = 6.0f;   // seconds between wander steps
    // A station is making an item for it; set and cleared by the station.
    bool botWaitingForObject = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Capacity and speed from the restaurant's assistant upgrade levels.
    void UpdateWaiterPower();
    // Takes an item a station made for it.
    void PickUpObject(PickUps& pickedUpObject);
    // Drops the job: frees its lines, destroys what is still on the tray, steps away.
    void RemoveWaiterOrder();
    // Plans the stations for the served customer's order.
    void GetAnOrder();
    // A walkable point near origin within dist, in the mesh areas of layermask; the current
    // destination when there is none within reach.
    glm::vec3 RandomNavSphere(glm::vec3 origin, float dist, int layermask);

    CurrentFillType FillingType() const { return fillingType; }
    float Speed() const;

  private:
    Routine CheckForOrders();
    Routine ItemCollector();
    Routine EmtpyMyList();
    void ClaimFreeLines();
    void ReleaseOtherLines();
    void ReleaseMyLines();
    void CollectStep();
    void FinishStation();
    void HeadForNextStation();
    void WalkToServedLine();
    void WalkTo(const GameObject* marker);
    void NoticeZone(Collider& zone);
    bool HandOverOne();
    void DestroyTray();
    void ReStackTray();
    void Wander();

    CurrentFillType fillingType = CurrentFillType::none;
    Ref<NavMeshAgent> botAgent;
    float timer = 0.0f;  // seconds since the last wander step
    std::vector<Ref<QueManager>> linesToTry_;  // kept for its room: lines are tried each frame
    bool claimedOthers_ = false;                // lines claimed since the others were let go
};

}  // namespace sy
