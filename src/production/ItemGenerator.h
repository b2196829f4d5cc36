#pragma once

#include <vector>

#include "core/PickupGameTyps.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace sy {

class Animator;
class Image;
class ParticleSystem;
class PickUps;
class Waiter;

// A station that stocks items of one kind on a stack of slots: a food station, a money
// generator, or a pile of money with a fixed stock. It makes one item per generation time while
// it has room; the avatar takes from the top, assistants have items made for them on demand.
class ItemGenerator final : public Component {
  public:
    // Stack slots in fill order; an occupied slot has exactly one child, the item.
    std::vector<Ref<GameObject>> positions;
    // Stocked items in production order; a pile of money lists its pre-placed items here.
    std::vector<Ref<PickUps>> geneartedPickups;
    PickupGameTyps genertorType = PickupGameTyps::burgers;
    // Instantiated for every item made; carries a PickUps.
    Template pickUpObject;
    // Where items appear before they jump to their slot; manual items are made here.
    Ref<GameObject> generatedPoint;
    Ref<GameObject> fillProgressCanvas;
    Ref<Image> fillProgressImage;
    // The figure working at the station; optional.
    Ref<GameObject> characterWorker;
    bool isAutomaticGenerator = false;
    // Optional; the station only hides it on its first frame.
    Ref<GameObject> generatorInterface;
    bool moneyGenerator = false;
    Ref<ParticleSystem> speedArrows;
    // Where an assistant stands to be served.
    std::vector<Ref<GameObject>> botPsitions;
    // Capacity follows the passive level; no worker figure.
    bool isPassiveGenerator = false;
    // Capacity of a passive generator.
    int maxGeneratorPos = 15;
    // One look per passive level 0..3.
    std::vector<Ref<GameObject>> skinLevelUnlock;
    // Optional full-stock indicator.
    Ref<GameObject> fullCanvas;
    Ref<ParticleSystem> fromTheSkyPileOfMoney;
    // A manual production for the avatar is running.
    bool creatingObj = false;
    // No production; removed when empty.
    bool pileOfMoney = false;
    // Set when first woken: only active stations' kinds are ordered.
    bool generatorActive = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool CanGiveItem() const { return !geneartedPickups.empty(); }
    bool CanGenerate() const;
    // Removes and returns the item in the highest occupied slot; null when none.
    PickUps* GetLastGeneratedObject();
    // One item on demand: for the avatar when bot is null, else for that assistant (in half
    // the generation time). Ignored while the requester already has one coming.
    void CreateManualPickUp(Waiter* bot);
    void HideFillProgress();
    // Called by the avatar before it takes an item; nothing to do.
    void ShowFillProgress() {}
    void UpdateTimer();
    void UpdatePassiveGenMaximumLevel();
    // Idempotent.
    void ActivateAutomaticGenerator();
    void KillGeneratoe();
    // A random one of botPsitions; null when there are none.
    GameObject* GetBotPosition() const;

  private:
    Routine Production();
    Routine ManualPickUp(Ref<Waiter> bot, bool forBot);
    void GenerateItem(float duration);
    GameObject* FirstFreeSlot() const;
    void ShowWorker();
    void SetWorking(bool working);
    void StartFill(float duration);
    void ShowSkin(int level);
    int PassiveLevel() const;
    void SendPileFirstUse();
    void SendMoneyGeneratorFirstUse();
    int Capacity() const;

    Ref<Animator> workerAnimator;
    Ref<PickUps> tempPickupObj;  // the item of the running manual production
    float waitTimer = 0.0f;      // the current generation time, seconds
    bool firstOpen = false;      // the pile's first-use event was sent
    bool moneyGeneratorFirstUsed = false;
};

}  // namespace sy
