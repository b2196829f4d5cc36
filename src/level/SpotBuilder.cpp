#include "level/ItemLooks.h"
#include "level/LevelBuilders.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/LockerItems.h"

namespace sy {

LockerItems& BuildSpot(GameObject& restaurant, const SpotData& data) {
    GameObject& o = restaurant.CreateChild("Spot_" + data.id);
    o.SetActive(false);
    o.setTag("LockedItem");
    o.transform().setLocalPosition(data.position);
    auto& zone = o.AddComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {1.6f, 1.0f, 1.6f};
    zone.center = {0.0f, 0.51f, 0.0f};
    auto& spot = o.AddComponent<LockerItems>();
    spot.lockerType = data.type;
    spot.isWorker = data.type == LockerType::worker;
    spot.isManager = data.type == LockerType::Manager;
    spot.btnGeneratorType = data.kind;
    spot.requiredMoney = data.price.value_or(0);
    spot.isAdLocked = data.adLocked;
    spot.happinessComponent = data.happiness;

    AddShape(o, "Pad", MeshShape::Quad, {0, 0.02f, 0}, {1.6f, 1.0f, 1.6f}, Rgb(0xffd54f, 0.9f));
    AddShape(o, "Rim", MeshShape::Quad, {0, 0.01f, 0}, {1.8f, 1.0f, 1.8f}, Rgb(0xf57f17, 0.9f));

    GameObject& canvasObj = o.CreateChild("Canvas");
    canvasObj.transform().setLocalPosition({0.0f, 0.3f, 0.0f});
    canvasObj.AddComponent<Canvas>().renderMode = Canvas::Mode::WorldSpace;
    spot.lockerCanvas = canvasObj;
    GameObject& fillObj = canvasObj.CreateChild("Fill");
    fillObj.AddComponent<RectTransform>().sizeDelta = {96, 96};
    auto& fill = fillObj.AddComponent<Image>();
    fill.color = Rgb(0x66bb6a, 0.85f);
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillAmount = 0.0f;
    spot.imageLockerFill = fill;
    GameObject& pulse = canvasObj.CreateChild("Price");
    GameObject& labelObj = pulse.CreateChild("Label");
    auto& labelRect = labelObj.AddComponent<RectTransform>();
    labelRect.sizeDelta = {160, 44};
    labelRect.anchoredPosition = {14, 0};
    auto& label = labelObj.AddComponent<Text>();
    label.fontSize = 30;
    spot.requiredMoneyText = label;
    GameObject& moneyIcon = pulse.CreateChild("MoneyIcon");
    auto& iconRect = moneyIcon.AddComponent<RectTransform>();
    iconRect.sizeDelta = {34, 34};
    iconRect.anchoredPosition = {-52, 0};
    moneyIcon.AddComponent<Image>().sprite = "coin";
    spot.moneyIcon = moneyIcon;
    GameObject& adIcon = pulse.CreateChild("AdIcon");
    auto& adRect = adIcon.AddComponent<RectTransform>();
    adRect.sizeDelta = {34, 34};
    adRect.anchoredPosition = {-52, 0};
    adIcon.AddComponent<Image>().sprite = "ad";
    adIcon.SetActive(false);
    spot.adIcon = adIcon;
    spot.posToJump = o.CreateChild("CoinTarget");
    spot.targetHelper = o.CreateChild("RevealTarget");
    return spot;
}

}  // namespace sy
