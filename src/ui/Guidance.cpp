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
    if (!saves) return 0;
    int n = 0;
    for (const auto& spot : saves->savedItems)
        if (spot && spot->buildingAquired) ++n;
    return n;
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The nearest of `points` to `from`.
std::optional<glm::vec3> Nearest(glm::vec3 from, const std::vector<glm::vec3>& points) {
    std::optional<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (glm::vec3 p : points) {
        float d = FlatDistance(from, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

std::vector<glm::vec3> OpenSpots() {
    std::vector<glm::vec3> out;
    if (SaveManager* saves = SaveManager::Instance)
        for (const auto& spot : saves->savedItems)
            if (spot && spot->gameObject().activeInHierarchy() && !spot->buildingAquired &&
                !spot->isAdLocked)
                out.push_back(spot->transform().position());
    return out;
}

template <class Visit>
void ForEachShop(Visit visit) {
    if (GameManager* m = GameManager::instance)
        for (const auto& shop : m->shopsInGame)
            if (shop && shop->gameObject().activeInHierarchy()) visit(*shop);
}

std::vector<glm::vec3> FoodStations() {
    std::vector<glm::vec3> out;
    ForEachShop([&](LevelInfo& shop) {
        for (const auto& s : shop.foodGenerators)
            if (s && s->gameObject().activeInHierarchy() && !s->moneyGenerator && !s->pileOfMoney)
                out.push_back(s->transform().position());
    });
    return out;
}

std::vector<glm::vec3> Counters() {
    std::vector<glm::vec3> out;
    ForEachShop([&](LevelInfo& shop) {
        for (const auto& line : shop.queManagersInLevel)
            if (line && line->gameObject().activeInHierarchy())
                if (GameObject* serve = line->botPosition.get())
                    out.push_back(serve->transform().position());
    });
    return out;
}

std::vector<glm::vec3> MoneySpots() {
    std::vector<glm::vec3> out;
    ForEachShop([&](LevelInfo& shop) {
        if (MoneyCollector* m = shop.moneyDrop.get())
            if (m->gameObject().activeInHierarchy()) out.push_back(m->transform().position());
    });
    return out;
}

}  // namespace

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
    if (Achieved(current_)) Advance();
    Show();
}

GuideGoal Guidance::FirstOpenGoal() const {
    int g = 0;
    while (g < int(GuideGoal::Done) && IsDone(GuideGoal(g)))
        ++g;
    return GuideGoal(g);
}

bool Guidance::Achieved(GuideGoal goal) {
    PlayerController* player = PlayerController::Instance;
    int carried = player ? int(player->PickupList.size()) : 0;
    bool handedOver =
        player && carried < carriedLastFrame_ && player->fillingType == CurrentFillType::customer;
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
            return SpotsBought() >= 2;
        case GuideGoal::Done:
            break;
    }
    return false;
}

void Guidance::Advance() {
    PlayerPrefs::SetInt(KeyOf(current_), 1);
    completed_.push_back(current_);
    current_ = FirstOpenGoal();
}

std::optional<glm::vec3> Guidance::GoalPosition() const {
    PlayerController* player = PlayerController::Instance;
    glm::vec3 from = player ? player->transform().position() : glm::vec3(0.0f);
    switch (current_) {
        case GuideGoal::FirstSpot:
        case GuideGoal::NextSpot:
            return Nearest(from, OpenSpots());
        case GuideGoal::Station:
            return Nearest(from, FoodStations());
        case GuideGoal::Counter:
            return Nearest(from, Counters());
        case GuideGoal::MoneySpot:
            return Nearest(from, MoneySpots());
        case GuideGoal::Done:
            break;
    }
    return std::nullopt;
}

void Guidance::Show() {
    std::optional<glm::vec3> goal = GoalPosition();
    PlayerController* player = PlayerController::Instance;
    bool guiding = goal.has_value() && player;
    if (GameObject* panel = hintPanel.get()) panel->SetActive(current_ != GuideGoal::Done);
    if (Text* hint = hintText.get()) hint->text = HintOf(current_);
    if (GameObject* m = marker.get()) {
        m->SetActive(guiding);
        if (guiding) {
            // Bounces in real time, so that it still moves on a paused or frozen game.
            float bounce = 0.25f * std::abs(std::sin(float(world().time().unscaledTime) * 4.0f));
            m->transform().setPosition(*goal + glm::vec3(0.0f, 4.4f + bounce, 0.0f));
        }
    }
    GameObject* arrow = floorArrow.get();
    if (!arrow) return;
    bool far = guiding && FlatDistance(player->transform().position(), *goal) > kArrivedDistance;
    arrow->SetActive(far);
    if (far) PlaceArrow(player->transform().position(), *goal);
}

void Guidance::PlaceArrow(glm::vec3 avatar, glm::vec3 goal) {
    glm::vec2 d = glm::normalize(glm::vec2(goal.x - avatar.x, goal.z - avatar.z));
    GameObject& arrow = *floorArrow;
    arrow.transform().setPosition(
        {avatar.x + d.x * kArrowDistance, 0.03f, avatar.z + d.y * kArrowDistance});
    // The arrow's shapes point along +Z.
    float yaw = std::atan2(d.x, d.y);
    arrow.transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

}  // namespace sy
