/*
 * Leads the player through the first goals one at a time, with a hint, a bouncing marker over the
 * target and an arrow on the floor. Each frame it tests the current goal, stores it as done when
 * met, moves to the next open one and redraws the guides. The target is the nearest fitting object
 * to the player, searched afresh each time, so it follows purchases and the player's movement.
 * Progress lives in PlayerPrefs, so a later start resumes at the first goal not yet done.
 */
#include "ui/Guidance.h"

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "core/SaveManager.h"
#include "customers/QueManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "production/ItemGenerator.h"
#include "production/MoneyCollector.h"
#include "world/LockerItems.h"

namespace sy {
namespace {

int SpotsBought() {
    SaveManager* saves = SaveManager::Instance;
    // Without a save manager nothing counts as bought, so the spot goals stay open.
    if (!saves) return 0;
    int n = 0;
    for (const auto& spot : saves->savedItems)
        if (spot && spot->buildingAquired) ++n;
    return n;
}

// Height is ignored: only x and z count.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The nearest to `from` of the points offered, the first of equals (asked every frame, so it
// keeps no list).
class Nearest {
  public:
    explicit Nearest(glm::vec3 from) : from_(from) {}
    void Offer(glm::vec3 p) {
        float d = FlatDistance(from_, p);
        // Strictly less, so a later point at the same distance does not replace the first.
        if (d < bestDistance_) {
            bestDistance_ = d;
            best_ = p;
        }
    }
    std::optional<glm::vec3> best() const { return best_; }

  private:
    glm::vec3 from_;
    std::optional<glm::vec3> best_;
    float bestDistance_ = std::numeric_limits<float>::max();
};

// Offers only spots that can be bought now: active, not yet acquired and not locked behind an ad.
void OfferOpenSpots(Nearest& nearest) {
    if (SaveManager* saves = SaveManager::Instance)
        for (const auto& spot : saves->savedItems)
            if (spot && spot->gameObject().activeInHierarchy() && !spot->buildingAquired &&
                !spot->isAdLocked)
                nearest.Offer(spot->transform().position());
}

template <class Visit>
void ForEachShop(Visit visit) {
    if (GameManager* m = GameManager::instance)
        for (const auto& shop : m->shopsInGame)
            if (shop && shop->gameObject().activeInHierarchy()) visit(*shop);
}

void OfferFoodStations(Nearest& nearest) {
    ForEachShop([&](LevelInfo& shop) {
        for (const auto& s : shop.foodGenerators)
            if (s && s->gameObject().activeInHierarchy() && !s->moneyGenerator && !s->pileOfMoney)
                nearest.Offer(s->transform().position());
    });
}

// Offers the place where a line is served from, not the line's own position; a line without one is
// skipped.
void OfferCounters(Nearest& nearest) {
    ForEachShop([&](LevelInfo& shop) {
        for (const auto& line : shop.queManagersInLevel)
            if (line && line->gameObject().activeInHierarchy())
                if (GameObject* serve = line->botPosition.get())
                    nearest.Offer(serve->transform().position());
    });
}

void OfferMoneySpots(Nearest& nearest) {
    ForEachShop([&](LevelInfo& shop) {
        if (MoneyCollector* m = shop.moneyDrop.get())
            if (m->gameObject().activeInHierarchy()) nearest.Offer(m->transform().position());
    });
}

}  // namespace

// These keys are saved on the player's device: renaming one would open its goal again for players
// who had finished it.
const char* Guidance::KeyOf(GuideGoal goal) {
    switch (goal) {
        case GuideGoal::FirstSpot:
            return "guideFirstSpot";
        case GuideGoal::Station:
            return "guideStation";
        case GuideGoal::Counter:
            return "guideCounter";
        case GuideGoal::MoneySpot:
            return "guideMoneySpot";
        case GuideGoal::NextSpot:
            return "guideNextSpot";
        case GuideGoal::Done:
            break;
    }
    return "";
}

const char* Guidance::HintOf(GuideGoal goal) {
    switch (goal) {
        case GuideGoal::FirstSpot:
            return "Stand on the yellow spot to build your first station";
        case GuideGoal::Station:
            return "Pick up food at the station";
        case GuideGoal::Counter:
            return "Bring the food to the customer at the counter";
        case GuideGoal::MoneySpot:
            return "Collect your money from the green spot";
        case GuideGoal::NextSpot:
            return "Buy the next spot to grow your restaurant";
        case GuideGoal::Done:
            break;
    }
    return "";
}

bool Guidance::IsDone(GuideGoal goal) {
    // Done is answered before the store is read, as it has no key of its own.
    return goal == GuideGoal::Done || PlayerPrefs::GetInt(KeyOf(goal), 0) == 1;
}

void Guidance::Awake() {
    BindSingleton(Instance);
}

void Guidance::Start() {
    current_ = FirstOpenGoal();
    Show();
}

// After every Update, so that this frame's pick-ups and hand-overs are seen.
void Guidance::LateUpdate() {
    if (current_ == GuideGoal::Done) return;
    // When the last goal is met, Show still runs once with Done and hides the guides; later frames
    // return above.
    if (Achieved(current_)) Advance();
    Show();
}

// Relies on the goals being numbered from 0 without gaps, with Done last. Finished goals are
// skipped wherever they stand: with 0 and 2 stored as done, the result is 1.
GuideGoal Guidance::FirstOpenGoal() const {
    int g = 0;
    while (g < int(GuideGoal::Done) && IsDone(GuideGoal(g)))
        ++g;
    return GuideGoal(g);
}

// Call it once per frame: it also records the carried count, and a second call would see no change
// and miss a hand-over.
bool Guidance::Achieved(GuideGoal goal) {
    PlayerController* player = PlayerController::Instance;
    int carried = player ? int(player->PickupList.size()) : 0;
    // A drop in the count alone is not enough; the player must also be filling a customer. Going
    // from 3 items to 2 at a counter counts.
    bool handedOver =
        player && carried < carriedLastFrame_ && player->fillingType == CurrentFillType::customer;
    // Updated whatever the goal, so the count is already current when the Counter goal begins.
    carriedLastFrame_ = carried;
    switch (goal) {
        case GuideGoal::FirstSpot:
            return SpotsBought() >= 1;
        case GuideGoal::Station:
            return carried > 0;
        case GuideGoal::Counter:
            return handedOver;
        case GuideGoal::MoneySpot:
            return player && player->moneyCollector.get() != nullptr;
        case GuideGoal::NextSpot:
            // Counts all spots, including the one from the first goal.
            return SpotsBought() >= 2;
        case GuideGoal::Done:
            break;
    }
    return false;
}

void Guidance::Advance() {
    PlayerPrefs::SetInt(KeyOf(current_), 1);
    completed_.push_back(current_);
    // Moves one goal per frame; a following goal that is already met is passed on the next frame.
    current_ = FirstOpenGoal();
}

std::optional<glm::vec3> Guidance::GoalPosition() const {
    PlayerController* player = PlayerController::Instance;
    // Without a player, distances are measured from the world origin, but Show then hides the
    // marker and arrow anyway.
    Nearest nearest(player ? player->transform().position() : glm::vec3(0.0f));
    switch (current_) {
        case GuideGoal::FirstSpot:
        case GuideGoal::NextSpot:
            OfferOpenSpots(nearest);
            break;
        case GuideGoal::Station:
            OfferFoodStations(nearest);
            break;
        case GuideGoal::Counter:
            OfferCounters(nearest);
            break;
        case GuideGoal::MoneySpot:
            OfferMoneySpots(nearest);
            break;
        case GuideGoal::Done:
            break;
    }
    return nearest.best();
}

void Guidance::Show() {
    std::optional<glm::vec3> goal = GoalPosition();
    PlayerController* player = PlayerController::Instance;
    // The marker and arrow need both a target and a player; the hint needs neither and shows until
    // Done.
    bool guiding = goal.has_value() && player;
    if (GameObject* panel = hintPanel.get()) panel->SetActive(current_ != GuideGoal::Done);
    if (Text* hint = hintText.get()) hint->text = HintOf(current_);
    if (GameObject* m = marker.get()) {
        m->SetActive(guiding);
        if (guiding) {
            // Bounces in real time, so that it still moves on a paused or frozen game.
            float bounce = 0.25f * std::abs(std::sin(float(world().time().unscaledTime) * 4.0f));
            // The bounce runs from 0 to 0.25, so the marker hovers 4.4 to 4.65 above the target.
            m->transform().setPosition(*goal + glm::vec3(0.0f, 4.4f + bounce, 0.0f));
        }
    }
    GameObject* arrow = floorArrow.get();
    if (!arrow) return;
    // The arrow goes away on arrival, which also keeps PlaceArrow from normalizing a direction of
    // no length.
    bool far = guiding && FlatDistance(player->transform().position(), *goal) > kArrivedDistance;
    arrow->SetActive(far);
    if (far) PlaceArrow(player->transform().position(), *goal);
}

void Guidance::PlaceArrow(glm::vec3 avatar, glm::vec3 goal) {
    // A flat direction: d.y holds the z part.
    glm::vec2 d = glm::normalize(glm::vec2(goal.x - avatar.x, goal.z - avatar.z));
    GameObject& arrow = *floorArrow;
    arrow.transform().setPosition(
        {avatar.x + d.x * kArrowDistance, 0.03f, avatar.z + d.y * kArrowDistance});
    // The arrow's shapes point along +Z.
    float yaw = std::atan2(d.x, d.y);
    // Angle 0 faces +Z. For a goal straight along +X, d is (1, 0) and the yaw is 90 degrees, which
    // turns +Z onto +X.
    arrow.transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

}  // namespace sy
